#include "platform/runtime/JsonValue.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>
#include <QVariant>

#include <algorithm>
#include <limits>

namespace {

constexpr int kMaxDepth = 64;

}  // namespace

// Qt's values turned into the program's own, so that no Qt type leaves the platform layer.
struct JsonConversion {
  static bool From(const QJsonValue& value, int depth, JsonValue& out) {
    switch (value.type()) {
      case QJsonValue::Null: out.kind_ = JsonValue::Kind::Null; return true;
      case QJsonValue::Bool:
        out.kind_ = JsonValue::Kind::Bool;
        out.boolean_ = value.toBool();
        return true;
      case QJsonValue::Double: {
        out.kind_ = JsonValue::Kind::Number;
        // The reader keeps a whole number that fits 64 bits as an integer.
        out.integral_ = value.toVariant().typeId() == QMetaType::LongLong;
        out.integer_ = out.integral_ ? value.toInteger() : 0;
        return true;
      }
      case QJsonValue::String:
        out.kind_ = JsonValue::Kind::String;
        out.text_ = value.toString().toStdString();
        return true;
      case QJsonValue::Array: return FromArray(value.toArray(), depth, out);
      case QJsonValue::Object: return FromObject(value.toObject(), depth, out);
      default: return false;
    }
  }

  static bool FromArray(const QJsonArray& array, int depth, JsonValue& out) {
    if (depth >= kMaxDepth) return false;
    out.kind_ = JsonValue::Kind::Array;
    for (const QJsonValue& item : array) {
      JsonValue converted;
      if (!From(item, depth + 1, converted)) return false;
      out.items_.push_back(std::move(converted));
    }
    return true;
  }

  static bool FromObject(const QJsonObject& object, int depth, JsonValue& out) {
    if (depth >= kMaxDepth) return false;
    out.kind_ = JsonValue::Kind::Object;
    for (auto it = object.begin(); it != object.end(); ++it) {
      JsonValue converted;
      if (!From(it.value(), depth + 1, converted)) return false;
      out.members_.emplace_back(it.key().toStdString(), std::move(converted));
    }
    return true;
  }
};

std::optional<JsonValue> JsonValue::Parse(std::string_view text) {
  QJsonParseError error;
  const QJsonDocument document =
      QJsonDocument::fromJson(QByteArray(text.data(), static_cast<qsizetype>(text.size())), &error);
  if (error.error != QJsonParseError::NoError || document.isNull()) return std::nullopt;
  JsonValue value;
  const bool converted = document.isObject() ? JsonConversion::FromObject(document.object(), 0, value)
                                             : JsonConversion::FromArray(document.array(), 0, value);
  if (!converted) return std::nullopt;
  return value;
}

const JsonValue* JsonValue::Find(std::string_view key) const {
  if (kind_ != Kind::Object) return nullptr;
  for (const auto& [name, value] : members_) {
    if (name == key) return &value;
  }
  return nullptr;
}

std::optional<int32_t> JsonValue::Int(std::string_view key) const {
  const JsonValue* value = Find(key);
  if (!value || !value->IsInteger()) return std::nullopt;
  return static_cast<int32_t>(std::clamp<int64_t>(value->integer_, std::numeric_limits<int32_t>::min(),
                                                  std::numeric_limits<int32_t>::max()));
}

std::optional<std::string> JsonValue::String(std::string_view key) const {
  const JsonValue* value = Find(key);
  if (!value || !value->IsString()) return std::nullopt;
  return value->text_;
}
