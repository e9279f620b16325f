#include "platform/runtime/RegionalSettings.h"

#include <QLocale>

#include <mutex>

namespace RegionalSettings {
namespace {

std::mutex g_mutex;

UnicodeString& Separator() {
  static UnicodeString separator =
      DateSeparatorOfFormat(UnicodeString(QLocale::system().dateFormat(QLocale::ShortFormat)));
  return separator;
}

}  // namespace

UnicodeString DateSeparatorOfFormat(const UnicodeString& shortDateFormat) {
  const UnicodeString fallback(u"-");
  if (shortDateFormat.Pos(u"MMM") > 0) return fallback;
  for (int i = 1; i <= shortDateFormat.Length(); ++i) {
    const char16_t c = shortDateFormat[i];
    const bool letter = (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
    if (!letter && c != u'\'') return UnicodeString(c);
  }
  return fallback;
}

UnicodeString DateSeparator() {
  std::lock_guard<std::mutex> lock(g_mutex);
  return Separator();
}

void SetDateSeparator(const UnicodeString& separator) {
  std::lock_guard<std::mutex> lock(g_mutex);
  Separator() = separator;
}

UnicodeString FormatThousands(int64_t value) {
  QLocale locale = QLocale::system();
  locale.setNumberOptions(locale.numberOptions() & ~QLocale::OmitGroupSeparator);
  return UnicodeString(locale.toString(static_cast<qlonglong>(value)));
}

}  // namespace RegionalSettings
