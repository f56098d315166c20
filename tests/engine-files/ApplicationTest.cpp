/*
 * Checks how the application derives the language from the locale environment and which addresses
 * it hands to a URL opener. Both parts work on the one Application instance and on process-wide
 * state, so each test sets up its own conditions and undoes them: a scoped object restores the
 * variables, and the URL fixture removes the opener. The cases are tables, with one row for each
 * test run.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/Application.h"

using reef::Application;
using reef::LanguageType;

namespace {

// Sets the three locale variables for one test and puts the old values back afterwards.
class LocaleEnvironment {
public:
    LocaleEnvironment(const char* lcAll, const char* lcMessages, const char* lang) {
        for (const char* name : NAMES) {
            const char* value = std::getenv(name);
            // Keeps a copy, because the pointer from getenv may stop being valid once the variable
            // is changed. The flag tells an unset variable from one set to an empty string, so
            // each is restored as it was.
            saved.emplace_back(value != nullptr, value != nullptr ? value : "");
        }
        set("LC_ALL", lcAll);
        set("LC_MESSAGES", lcMessages);
        set("LANG", lang);
    }
    // Entry i of saved belongs to entry i of NAMES, since the constructor filled it in that order.
    ~LocaleEnvironment() {
        for (std::size_t i = 0; i < saved.size(); ++i) {
            set(NAMES[i], saved[i].first ? saved[i].second.c_str() : nullptr);
        }
    }

private:
    // A null value removes the variable, while an empty string leaves it set but empty; the
    // language rows use both.
    static void set(const char* name, const char* value) {
        if (value == nullptr) {
            ::unsetenv(name);
        } else {
            ::setenv(name, value, 1);
        }
    }
    static constexpr const char* NAMES[] = {"LC_ALL", "LC_MESSAGES", "LANG"};
    std::vector<std::pair<bool, std::string>> saved;
};

struct Locale {
    const char* lcAll;
    const char* lcMessages;
    const char* lang;
    LanguageType language;
    const char* code;
};

// GoogleTest finds this by argument type, so it has to stay in the namespace of Locale. It prints
// one field, so rows with the same LANG look alike in a failure.
void PrintTo(const Locale& c, std::ostream* out) {
    *out << (c.lang ? c.lang : "unset");
}

class ApplicationLanguageTest : public ::testing::TestWithParam<Locale> {};

TEST_P(ApplicationLanguageTest, ComesFromTheFirstLocaleVariableSet) {
    const Locale& locale = GetParam();
    // Must be in place before the language is asked for, and must live until both checks are done.
    // All rows ask the same instance, so the answer has to follow the environment at the time of
    // the call.
    LocaleEnvironment environment(locale.lcAll, locale.lcMessages, locale.lang);
    EXPECT_EQ(Application::getInstance().getCurrentLanguage(), locale.language);
    EXPECT_EQ(Application::getInstance().getCurrentLanguageCode(), locale.code);
}

// An empty LC_ALL counts as not set, so that row falls to LC_MESSAGES and gives French, while a
// filled LC_ALL beats LANG. C and POSIX name no language and mean English. Finnish has no value of
// its own in the enumeration, yet its code "fi" is kept.
INSTANTIATE_TEST_SUITE_P(
    Locales, ApplicationLanguageTest,
    ::testing::Values(Locale{nullptr, nullptr, nullptr, LanguageType::ENGLISH, "en"},
                      Locale{nullptr, nullptr, "en_GB.UTF-8", LanguageType::ENGLISH, "en"},
                      Locale{nullptr, nullptr, "zh_CN.UTF-8", LanguageType::CHINESE, "zh"},
                      Locale{"zh_TW", nullptr, "de_DE.UTF-8", LanguageType::CHINESE, "zh"},
                      Locale{"", "fr_FR.UTF-8", "zh_CN.UTF-8", LanguageType::FRENCH, "fr"},
                      Locale{nullptr, nullptr, "C", LanguageType::ENGLISH, "en"},
                      Locale{nullptr, nullptr, "POSIX", LanguageType::ENGLISH, "en"},
                      Locale{nullptr, nullptr, "C.UTF-8", LanguageType::ENGLISH, "en"},
                      Locale{nullptr, nullptr, "ja_JP.eucJP", LanguageType::JAPANESE, "ja"},
                      Locale{nullptr, nullptr, "fi_FI", LanguageType::OTHER, "fi"}));

TEST(ApplicationTest, RunsOnLinux) {
    EXPECT_EQ(Application::getInstance().getTargetPlatform(), reef::Platform::LINUX);
}

struct Url {
    const char* url;
    // Both the result expected from openURL and whether the opener is called.
    bool safe;
};

void PrintTo(const Url& c, std::ostream* out) {
    *out << c.url;
}

class ApplicationUrlTest : public ::testing::TestWithParam<Url> {
protected:
    // The opener captures a vector local to the test body, so it must not stay installed for later
    // tests.
    void TearDown() override { Application::getInstance().setUrlOpener(nullptr); }
};

TEST_P(ApplicationUrlTest, OnlyPlainWebPagesAreOpened) {
    std::vector<std::string> opened;
    Application::getInstance().setUrlOpener([&opened](const std::string& url) {
        opened.push_back(url);
        // Always reports success, so a false result from openURL can only come from the check made
        // before the opener.
        return true;
    });
    EXPECT_EQ(Application::getInstance().openURL(GetParam().url), GetParam().safe);
    EXPECT_EQ(opened.size(), GetParam().safe ? 1u : 0u);
}

// The scheme must be http or https, and that alone is not enough: a space, a double quote, a
// backtick or a line break has the address refused. A dollar sign with parentheses is accepted.
INSTANTIATE_TEST_SUITE_P(Urls, ApplicationUrlTest,
                         ::testing::Values(Url{"https://example.org/marble-cove", true},
                                           Url{"http://example.org/a?b=c&d=e#f", true},
                                           Url{"file:///etc/passwd", false},
                                           Url{"javascript:alert(1)", false},
                                           Url{"https://example.org/$(reboot)", true},
                                           Url{"https://example.org/ spaces", false},
                                           Url{"https://example.org/\"quoted\"", false},
                                           Url{"https://example.org/`cmd`", false},
                                           Url{"https://example.org/\nsecond", false},
                                           Url{"-h", false}, Url{"", false}));

}  // namespace
