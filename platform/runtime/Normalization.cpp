/*
 * Passes each text to Qt's normaliser and wraps the result; IsCombining judges a single UTF-16
 * unit, so half a surrogate pair answers false.
 */
#include "platform/runtime/Normalization.h"

#include <QChar>
#include <QString>

namespace Normalization {

UnicodeString Composed(const UnicodeString& text) { return UnicodeString(text.qt().normalized(QString::NormalizationForm_C)); }

UnicodeString Decomposed(const UnicodeString& text) {
  return UnicodeString(text.qt().normalized(QString::NormalizationForm_D));
}

bool IsCombining(char16_t unit) { return QChar(unit).combiningClass() != 0; }

}  // namespace Normalization
