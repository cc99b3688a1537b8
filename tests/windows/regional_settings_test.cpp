// The decimal separator read from the Windows regional settings, through the real Windows API:
// thread locales, the user's own setting, and the re-reading after a settings message that
// reaches a real window procedure.
#include "kalorix/decimal_separator.h"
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
    char separator_;
    std::string userSeparator_;
};

TEST_F(RegionalSettings, ReadTheThreadLocalesSeparator) {
    const struct {
        LCID locale;
        char separator;
    } cases[] = {{kGerman, ','}, {kEnglish, '.'}, {kFrench, ','}, {kGerman, ','}};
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
        char separator;
    } cases[] = {{";", ';'}, {"::", '.'}, {",,,", '.'}, {",", ','}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.user);
        setUserSeparator(c.user);
        EXPECT_EQ(readDecimalSeparator(), c.separator);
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
    ASSERT_EQ(decimalSeparator(), ',');

    // The user picks another separator; nothing changes until Windows says so.
    setUserSeparator(";");
    SendMessageA(window.handle(), WM_USER, 0, 0);
    EXPECT_EQ(decimalSeparator(), ',');
    EXPECT_EQ(GetThreadLocale(), kGerman);

    SendMessageA(window.handle(), WM_WININICHANGE, 0, reinterpret_cast<LPARAM>("intl"));
    EXPECT_EQ(decimalSeparator(), ';');
    EXPECT_EQ(GetThreadLocale(), GetUserDefaultLCID());

    setUserSeparator("::");
    SendMessageA(window.handle(), WM_WININICHANGE, 0, reinterpret_cast<LPARAM>("intl"));
    EXPECT_EQ(decimalSeparator(), '.');

    // A re-created taskbar makes the program read the settings as well.
    setUserSeparator(",");
    ASSERT_TRUE(SetThreadLocale(kEnglish == GetUserDefaultLCID() ? kGerman : kEnglish));
    SendMessageA(window.handle(), RegisterWindowMessageA("TaskbarCreated"), 0, 0);
    EXPECT_EQ(decimalSeparator(), ',');
    EXPECT_EQ(GetThreadLocale(), GetUserDefaultLCID());
}

} // namespace
} // namespace kalorix
