#include "platform/runtime/RegionalSettings.h"

#include <QLocale>

#include <atomic>
#include <mutex>

namespace RegionalSettings {
namespace {

std::mutex g_mutex;
// Starts at 1 so that every thread reads the separator once; counts the changes after that.
std::atomic<uint64_t> g_changes{1};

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

const UnicodeString& DateSeparator() {
  // Each thread keeps its copy until the separator is set again: dates are formatted by the
  // million in reports, and the lock is taken only after a change.
  thread_local uint64_t seen = 0;
  thread_local UnicodeString kept;
  const uint64_t now = g_changes.load(std::memory_order_acquire);
  if (now != seen) {
    std::lock_guard<std::mutex> lock(g_mutex);
    kept = Separator();
    seen = g_changes.load(std::memory_order_relaxed);
  }
  return kept;
}

void SetDateSeparator(const UnicodeString& separator) {
  std::lock_guard<std::mutex> lock(g_mutex);
  Separator() = separator;
  g_changes.fetch_add(1, std::memory_order_release);
}

UnicodeString FormatThousands(int64_t value) {
  QLocale locale = QLocale::system();
  locale.setNumberOptions(locale.numberOptions() & ~QLocale::OmitGroupSeparator);
  return UnicodeString(locale.toString(static_cast<qlonglong>(value)));
}

}  // namespace RegionalSettings
