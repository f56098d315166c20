#pragma once

#include <functional>
#include <string>

namespace reef {

// The device language as the game sees it; the game only tells English (0) and Chinese (1)
// apart, other values are other languages.
enum class LanguageType {
    ENGLISH = 0,
    CHINESE,
    FRENCH,
    ITALIAN,
    GERMAN,
    SPANISH,
    DUTCH,
    RUSSIAN,
    KOREAN,
    JAPANESE,
    HUNGARIAN,
    PORTUGUESE,
    ARABIC,
    NORWEGIAN,
    POLISH,
    TURKISH,
    UKRAINIAN,
    ROMANIAN,
    BULGARIAN,
    OTHER,
};

enum class Platform { LINUX };

// What the game asks of the platform it runs on: the language and the project page.
class Application {
public:
    using UrlOpener = std::function<bool(const std::string& url)>;

    static Application& getInstance();

    // Read from LC_ALL, LC_MESSAGES, then LANG (the first one set and not empty).
    LanguageType getCurrentLanguage() const;
    // Two lower-case letters such as "en" or "zh"; "en" when the locale names no language.
    std::string getCurrentLanguageCode() const;
    Platform getTargetPlatform() const { return Platform::LINUX; }

    // Opens an http(s) page in the desktop's browser. Anything else (other schemes, spaces,
    // quotes, control characters) is refused, so a URL can never become a command.
    bool openURL(const std::string& url);
    static bool isSafeUrl(const std::string& url);
    // Tests replace the browser launch; an empty opener restores the default.
    void setUrlOpener(UrlOpener opener);

    static LanguageType languageFromCode(const std::string& code);

private:
    Application() = default;
    static bool launchBrowser(const std::string& url);

    UrlOpener urlOpener;
};

}  // namespace reef
