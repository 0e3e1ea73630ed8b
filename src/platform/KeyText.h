#pragma once
// The framework's key texts: a key press reaches KeyDown as one character,
// the typed character or, for keys that type nothing, a control character.
// Modifier keys alone give the empty text, which handlers ignore.
#include <QString>

namespace KeyText {

inline constexpr QChar Left = QChar(0x1C);
inline constexpr QChar Right = QChar(0x1D);
inline constexpr QChar Up = QChar(0x1E);
inline constexpr QChar Down = QChar(0x1F);

// The key text of a Qt key press: the named keys by their code, else the text
// Qt produced (its first character), else empty.
QString FromQtKey(int qtKey, const QString& typedText);

} // namespace KeyText
