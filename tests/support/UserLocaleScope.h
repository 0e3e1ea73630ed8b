#pragma once
// Runs a test under a user's locale, as Qt sets it for the whole process when
// the application object is made (setlocale(LC_ALL, ...)), and restores the
// previous one afterwards. kDecimalCommaLocales are installed by
// tools/install-deps; a test asserts Active() rather than falling back, so it
// cannot pass without the locale it is about.
#include <gtest/gtest.h>

#include <clocale>
#include <string>

class UserLocaleScope {
public:
    explicit UserLocaleScope(const char* name)
    {
        const char* previous = std::setlocale(LC_ALL, nullptr);
        mPrevious = previous ? previous : "C";
        mActive = std::setlocale(LC_ALL, name) != nullptr;
    }
    ~UserLocaleScope() { std::setlocale(LC_ALL, mPrevious.c_str()); }
    UserLocaleScope(const UserLocaleScope&) = delete;
    UserLocaleScope& operator=(const UserLocaleScope&) = delete;

    // The locale is in force and writes numbers with a decimal comma.
    bool Active() const
    {
        const std::lconv* conventions = std::localeconv();
        return mActive && conventions && std::string(conventions->decimal_point) == ",";
    }

private:
    std::string mPrevious;
    bool mActive = false;
};

// German and Turkish: a decimal comma, and a "." that groups thousands.
inline const char* const kDecimalCommaLocales[] = {"de_DE.UTF-8", "tr_TR.UTF-8"};
