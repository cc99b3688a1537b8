// The decimal separator read from the Windows regional settings, through the real Windows API:
// thread locales, the user's own setting, and the re-reading after a settings message that
// reaches a real window procedure.
#include "kalorix/conversion.h"
#include "kalorix/decimal_separator.h"
#include "kalorix/errors.h"
#include "kalorix/parsing.h"
#include "kalorix/regional_settings.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <string>

namespace kalorix {
namespace {

constexpr LCID kGerman = 0x0407;  // German (Germany)
constexpr LCID kEnglish = 0x0409; // English (United States)
constexpr LCID kFrench = 0x040C;  // French (France)

// Keeps the thread locale, the user's own decimal separator and the program's setting as they
// were before the test.
class RegionalSettings : public ::testing::Test {
protected:
    RegionalSettings() : threadLocale_(GetThreadLocale()), separator_(decimalSeparator()) {
        char user[8] = {};
        GetLocaleInfoA(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, user, sizeof user);
        userSeparator_ = user;
    }
    ~RegionalSettings() override {
        SetLocaleInfoA(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, userSeparator_.c_str());
        SetThreadLocale(threadLocale_);
        setDecimalSeparator(separator_);
    }

    // What the user would set in the control panel.
    static void setUserSeparator(const char* separator) {
        ASSERT_TRUE(SetLocaleInfoA(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, separator));
    }

private:
    LCID threadLocale_;
    char32_t separator_;
    std::string userSeparator_;
};

TEST_F(RegionalSettings, ReadTheThreadLocalesSeparator) {
    const struct {
        LCID locale;
        char32_t separator;
    } cases[] = {{kGerman, U','}, {kEnglish, U'.'}, {kFrench, U','}, {kGerman, U','}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.locale);
        ASSERT_TRUE(SetThreadLocale(c.locale));
        EXPECT_EQ(readDecimalSeparator(), c.separator);
        loadRegionalSettings();
        EXPECT_EQ(decimalSeparator(), c.separator);
    }
}

TEST_F(RegionalSettings, SeparatorOfMoreThanOneCharacterGivesTheFullStop) {
    ASSERT_TRUE(SetThreadLocale(LOCALE_USER_DEFAULT));
    const struct {
        const char* user;
        char32_t separator;
    } cases[] = {{";", U';'}, {"::", U'.'}, {",,,", U'.'}, {",", U','}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.user);
        setUserSeparator(c.user);
        EXPECT_EQ(readDecimalSeparator(), c.separator);
    }
}

// A separator beyond ASCII that the control panel accepts: one character of the ANSI code page,
// and one of the program's texts, which are UTF-8.
TEST_F(RegionalSettings, SeparatorBeyondAsciiIsReadAndWritten) {
    ASSERT_TRUE(SetThreadLocale(LOCALE_USER_DEFAULT));
    // The user locale of the tests' Wine, English or German, has Windows-1252.
    ASSERT_EQ(GetACP(), 1252u);
    const struct {
        const wchar_t* user;
        char32_t separator;
        const char* celsius37;
        const char* celsiusMinus40;
        const char* fahrenheit37_5;
        const char* celsius;
    } cases[] = {
        {L"\u00B7", U'\u00B7', "98·60", "-40·00", "37·5", "3·06"},
        {L"\u00E4", U'\u00E4', "98ä60", "-40ä00", "37ä5", "3ä06"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.celsius37);
        ASSERT_TRUE(SetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, c.user));
        EXPECT_EQ(readDecimalSeparator(), c.separator);
        loadRegionalSettings();
        EXPECT_EQ(decimalSeparator(), c.separator);
        EXPECT_EQ(Umrechnen("37", Umrechnungsrichtung::CelsiusInFahrenheit), c.celsius37);
        EXPECT_EQ(Umrechnen("-40", Umrechnungsrichtung::CelsiusInFahrenheit), c.celsiusMinus40);
        // 37.5 read: (37.5 - 32) * 5 / 9 = 3.0555...
        EXPECT_EQ(Umrechnen(c.fahrenheit37_5, Umrechnungsrichtung::FahrenheitInCelsius), c.celsius);
        EXPECT_THROW(EingabeLesen("37,5"), EConvertError);
    }
}

LRESULT CALLBACK windowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    // What the application frame's native event filter does with each message.
    reloadRegionalSettingsOn(message);
    return DefWindowProcA(window, message, wParam, lParam);
}

// A hidden window that receives messages as the application's windows do.
class Window {
public:
    Window() {
        WNDCLASSA windowClass = {};
        windowClass.lpfnWndProc = windowProcedure;
        windowClass.hInstance = GetModuleHandleA(nullptr);
        windowClass.lpszClassName = "KalorixRegionalSettingsTest";
        RegisterClassA(&windowClass);
        handle_ = CreateWindowExA(0, windowClass.lpszClassName, "", 0, 0, 0, 0, 0, HWND_MESSAGE,
                                  nullptr, windowClass.hInstance, nullptr);
    }
    ~Window() { DestroyWindow(handle_); }
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    HWND handle() const { return handle_; }

private:
    HWND handle_;
};

TEST_F(RegionalSettings, AreReadAgainWhenWindowsAnnouncesAChange) {
    const Window window;
    ASSERT_NE(window.handle(), nullptr);
    ASSERT_TRUE(SetThreadLocale(kGerman));
    loadRegionalSettings();
    ASSERT_EQ(decimalSeparator(), U',');

    // The user picks another separator; nothing changes until Windows says so.
    setUserSeparator(";");
    SendMessageA(window.handle(), WM_USER, 0, 0);
    EXPECT_EQ(decimalSeparator(), U',');
    EXPECT_EQ(GetThreadLocale(), kGerman);

    SendMessageA(window.handle(), WM_WININICHANGE, 0, reinterpret_cast<LPARAM>("intl"));
    EXPECT_EQ(decimalSeparator(), U';');
    EXPECT_EQ(GetThreadLocale(), GetUserDefaultLCID());

    setUserSeparator("::");
    SendMessageA(window.handle(), WM_WININICHANGE, 0, reinterpret_cast<LPARAM>("intl"));
    EXPECT_EQ(decimalSeparator(), U'.');

    // A re-created taskbar makes the program read the settings as well.
    setUserSeparator(",");
    ASSERT_TRUE(SetThreadLocale(kEnglish == GetUserDefaultLCID() ? kGerman : kEnglish));
    SendMessageA(window.handle(), RegisterWindowMessageA("TaskbarCreated"), 0, 0);
    EXPECT_EQ(decimalSeparator(), U',');
    EXPECT_EQ(GetThreadLocale(), GetUserDefaultLCID());
}

} // namespace
} // namespace kalorix
