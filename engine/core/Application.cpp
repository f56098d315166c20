/*
 * Works out the desktop language from the locale variables and opens web pages. Each language
 * query reads the environment afresh, cuts the locale down to its leading letters and, for the
 * enum, looks them up in a table. openURL filters the address first, then hands it to the
 * replaceable opener if one is set, or else to a spawned xdg-open.
 */
#include "engine/core/Application.h"

#include <spawn.h>
#include <sys/wait.h>

#include <array>
#include <cctype>
#include <cstdlib>
#include <utility>

extern char** environ;

namespace reef {

namespace {

std::string localeFromEnvironment() {
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        if (value != nullptr && value[0] != '\0') {
            return value;
        }
    }
    return "";
}

// "zh_CN.UTF-8" -> "zh"; "C" and "POSIX" name no language.
std::string languagePart(const std::string& locale) {
    std::string code;
    for (char c : locale) {
        if (!std::isalpha(static_cast<unsigned char>(c))) {
            break;
        }
        code += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    // The length decides what counts as a language: "c" has one letter and "posix" five, so both
    // give an empty code, while "fil" passes.
    if (code.size() < 2 || code.size() > 3) {
        return "";
    }
    return code;
}

}  // namespace

Application& Application::getInstance() {
    static Application instance;
    return instance;
}

LanguageType Application::languageFromCode(const std::string& code) {
    static const std::array<std::pair<const char*, LanguageType>, 19> table{{
        {"en", LanguageType::ENGLISH},   {"zh", LanguageType::CHINESE},
        {"fr", LanguageType::FRENCH},    {"it", LanguageType::ITALIAN},
        {"de", LanguageType::GERMAN},    {"es", LanguageType::SPANISH},
        {"nl", LanguageType::DUTCH},     {"ru", LanguageType::RUSSIAN},
        {"ko", LanguageType::KOREAN},    {"ja", LanguageType::JAPANESE},
        {"hu", LanguageType::HUNGARIAN}, {"pt", LanguageType::PORTUGUESE},
        {"ar", LanguageType::ARABIC},    {"nb", LanguageType::NORWEGIAN},
        {"pl", LanguageType::POLISH},    {"tr", LanguageType::TURKISH},
        {"uk", LanguageType::UKRAINIAN}, {"ro", LanguageType::ROMANIAN},
        {"bg", LanguageType::BULGARIAN},
    }};
    // Empty means the locale named no language and counts as English; a code that is merely
    // unknown, such as "sv", ends as OTHER.
    if (code.empty()) {
        return LanguageType::ENGLISH;
    }
    for (const auto& [name, language] : table) {
        if (code == name) {
            return language;
        }
    }
    if (code == "no" || code == "nn") {
        return LanguageType::NORWEGIAN;
    }
    return LanguageType::OTHER;
}

LanguageType Application::getCurrentLanguage() const {
    return languageFromCode(languagePart(localeFromEnvironment()));
}

std::string Application::getCurrentLanguageCode() const {
    std::string code = languagePart(localeFromEnvironment());
    // The table is not consulted here, so "sv" comes back as "sv" although getCurrentLanguage
    // answers OTHER for it.
    return code.empty() ? "en" : code;
}

bool Application::isSafeUrl(const std::string& url) {
    const bool httpScheme = url.rfind("https://", 0) == 0 || url.rfind("http://", 0) == 0;
    if (!httpScheme || url.size() > 2048) {
        return false;
    }
    static const std::string allowedPunctuation = "-._~:/?#[]@!$&()*+,;=%";
    for (char c : url) {
        // isalnum is undefined for negative values, which a plain char may hold for bytes above
        // 127.
        const auto u = static_cast<unsigned char>(c);
        if (!std::isalnum(u) && allowedPunctuation.find(c) == std::string::npos) {
            return false;
        }
    }
    return true;
}

bool Application::openURL(const std::string& url) {
    if (!isSafeUrl(url)) {
        return false;
    }
    return urlOpener ? urlOpener(url) : launchBrowser(url);
}

void Application::setUrlOpener(UrlOpener opener) {
    urlOpener = std::move(opener);
}

// No shell is involved: the URL is one argument of xdg-open.
bool Application::launchBrowser(const std::string& url) {
    if (std::getenv("DISPLAY") == nullptr && std::getenv("WAYLAND_DISPLAY") == nullptr) {
        return false;
    }
    std::string program = "xdg-open";
    // argv needs writable char pointers, so the strings are copied into locals that outlive the
    // spawn call.
    std::string argument = url;
    char* argv[] = {program.data(), argument.data(), nullptr};
    pid_t pid = 0;
    if (posix_spawnp(&pid, "xdg-open", nullptr, nullptr, argv, environ) != 0) {
        return false;
    }
    int status = 0;
    // Blocks the caller while xdg-open runs, and reaps the child so that no zombie stays behind.
    waitpid(pid, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace reef
