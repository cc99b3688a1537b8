#include "boxes/information_text.h"

#include "version.h"

namespace kalorix {

const char kInformationText[] = "Kalorix (V" KALORIX_VERSION ")\r"
                                "Programm zur Temperaturumrechnung von Grad Celsius\r"
                                "in Grad Fahrenheit und umgekehrt.\r"
                                "\r"
                                "Geschrieben vom Kalorix-Team, 2026\r"
                                "\r"
                                "Dieses Programm ist Freeware.\r"
                                "Sie dürfen es kostenlos benutzen und weitergeben,\r"
                                "solange es unverändert bleibt.\r"
                                "\r"
                                "Kontakt: kalorix@example.org";

} // namespace kalorix
