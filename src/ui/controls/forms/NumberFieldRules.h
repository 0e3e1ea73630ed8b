#pragma once
// The number and currency modes of the library's text field and text area: a
// filter of the keys typed, and the clean-up of the text when the control is
// left. A currency control wins over a number control when both are set.
#include <QString>

#include <optional>

struct NumberFieldOptions {
    bool Currency = false;
    bool Number = false;
    bool AllowDecimal = false;
    bool AllowEmpty = false;
    bool AllowNegative = false;
    bool AllowFirstPlus = false;
};

// Whether the key (the framework's key text) must not reach the text. Only
// the whole text and the caret are looked at: a "." anywhere in the text
// blocks another, and a sign passes at the caret position 0.
bool NumberKeyRefused(const QString& key, const QString& text, qint64 selectionStart,
                      const NumberFieldOptions& options);

// The text the control should hold after the clean-up, or none when it is in
// neither mode (the text is then left alone).
std::optional<QString> CleanedNumberText(const QString& text, const NumberFieldOptions& options);
