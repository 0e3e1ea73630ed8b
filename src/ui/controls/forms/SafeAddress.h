#pragma once
// What the address field may hand to the system: only a web (http, https) or
// mail (mailto) address that parses strictly; anything else is refused.
#include <QString>

#include <optional>

// The address a field's text stands for: a text with an at sign becomes a
// mail address of the percent-encoded text, a text without "://" a web
// address under "http://", any other text is taken as it stands. None when
// the result is not a well-formed http, https or mailto address.
std::optional<QString> AddressForFieldText(const QString& text);
