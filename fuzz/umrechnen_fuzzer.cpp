// Feeds any text to Umrechnen, in both directions and under both separators, and checks that
// the outcome is one the output field or the error box can show. Where both extended arithmetics
// exist it also checks that they give the same outcome: the same text, or an error of the same
// class with the same message.
#include "chosen_arithmetic.h"
#include "conversion_templates.h"
#include "kalorix/conversion.h"
#include "kalorix/decimal_separator.h"
#include "kalorix/errors.h"
#include "outcome.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

using kalorix::Umrechnungsrichtung;

[[noreturn]] void fail(const char* what, const std::string& text, const std::string& outcome) {
    std::fprintf(stderr, "%s\ninput: \"%s\"\noutcome: \"%s\"\n", what, text.c_str(),
                 outcome.c_str());
    std::abort();
}

// 4 to 13 characters of '-', the digits, the separator and 'E'; without an 'E' the separator
// stands before exactly two decimals. A separator beyond ASCII is one character of several bytes.
bool isResultText(const std::string& text, const std::string& separator) {
    std::size_t characters = 0;
    std::size_t separatorAt = std::string::npos;
    for (std::size_t i = 0; i < text.size(); ++characters) {
        if (text.compare(i, separator.size(), separator) == 0) {
            separatorAt = i;
            i += separator.size();
            continue;
        }
        const char c = text[i++];
        if (!(c == '-' || (c >= '0' && c <= '9') || c == 'E')) {
            return false;
        }
    }
    if (characters < 4 || characters > 13) {
        return false;
    }
    return text.find('E') != std::string::npos ||
           (separatorAt != std::string::npos && separatorAt + separator.size() + 2 == text.size());
}

#if KALORIX_LONG_DOUBLE_IS_X87
template <class A> std::string outcome(const std::string& text, Umrechnungsrichtung richtung) {
    return kalorix::test::outcome(
        [&] { return "result " + kalorix::detail::Umrechnen<A>(text, richtung); });
}

void compareArithmetics(const std::string& text, Umrechnungsrichtung richtung) {
    const std::string hardware = outcome<kalorix::detail::HardwareArithmetic>(text, richtung);
    const std::string software = outcome<kalorix::detail::SoftwareArithmetic>(text, richtung);
    if (hardware != software) {
        fail("the x87 unit and the software arithmetic differ", text,
             "x87: " + hardware + "; software: " + software);
    }
}
#endif

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) {
        return 0;
    }
    // The first byte picks the direction (bit 0) and the separator (bits 1 and 2: the comma, the
    // full stop, the middle dot of Windows-1252 and the Arabic separator, the last two of two
    // bytes in UTF-8); the rest is the text.
    const auto richtung = (data[0] & 1) != 0 ? Umrechnungsrichtung::FahrenheitInCelsius
                                             : Umrechnungsrichtung::CelsiusInFahrenheit;
    static const struct {
        char32_t character;
        const char* text;
    } kSeparators[] = {{U',', ","}, {U'.', "."}, {U'\u00B7', "\xC2\xB7"}, {U'\u066B', "\xD9\xAB"}};
    const auto& picked = kSeparators[(data[0] >> 1) & 3];
    kalorix::setDecimalSeparator(picked.character);
    const std::string separator = picked.text;
    const std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
    try {
        const std::string result = kalorix::Umrechnen(text, richtung);
        if (!isResultText(result, separator)) {
            fail("the result is no text of the output field", text, result);
        }
    } catch (const kalorix::EConvertError& error) {
        if (error.message() != kalorix::invalidNumberMessage(text)) {
            fail("the message does not hold the input verbatim", text, error.message());
        }
    } catch (const kalorix::EOverflow& error) {
        if (error.message() != "Gleitkommaüberlauf") {
            fail("wrong overflow message", text, error.message());
        }
    } catch (const std::exception& error) {
        fail("an error other than EConvertError or EOverflow", text, error.what());
    }
#if KALORIX_LONG_DOUBLE_IS_X87
    compareArithmetics(text, richtung);
#endif
    return 0;
}
