#include "platform/runtime/XmlElements.h"

#include <QByteArray>
#include <QXmlStreamReader>

namespace {

// Envelopes are a few levels deep. A deeper document is no answer: Qt's reading of an element's
// text with its children goes down one call per level, and a hostile answer could nest far enough
// to exhaust the stack.
constexpr int kMaxDepth = 64;

// The text inside the element the reader stands on, children's texts included, up to its end.
// False when the element nests deeper than allowed or is not well-formed.
bool ElementText(QXmlStreamReader& reader, int depth, QString& text) {
  int level = 1;
  while (level > 0 && !reader.atEnd()) {
    switch (reader.readNext()) {
      case QXmlStreamReader::StartElement:
        if (depth + ++level > kMaxDepth) return false;
        break;
      case QXmlStreamReader::EndElement: --level; break;
      case QXmlStreamReader::Characters:
      case QXmlStreamReader::EntityReference: text += reader.text(); break;
      default: break;
    }
  }
  return level == 0 && !reader.hasError();
}

// Reads the children of the element the reader stands on, up to its end.
std::optional<std::map<std::string, std::string>> ChildTexts(QXmlStreamReader& reader, int depth) {
  std::map<std::string, std::string> texts;
  while (reader.readNextStartElement()) {
    const std::string name = reader.name().toString().toStdString();
    QString text;
    if (!ElementText(reader, depth + 1, text)) return std::nullopt;
    texts.emplace(name, text.toStdString());
  }
  if (reader.hasError()) return std::nullopt;
  return texts;
}

}  // namespace

std::optional<std::map<std::string, std::string>> ReadChildTexts(std::string_view xml, std::string_view element) {
  QXmlStreamReader reader(QByteArray(xml.data(), static_cast<qsizetype>(xml.size())));
  const QString wanted = QString::fromUtf8(element.data(), static_cast<qsizetype>(element.size()));
  std::optional<std::map<std::string, std::string>> found;
  int depth = 0;
  while (!reader.atEnd()) {
    reader.readNext();
    if (reader.isStartElement()) {
      if (++depth > kMaxDepth) return std::nullopt;
      if (!found && reader.name() == wanted) {
        found = ChildTexts(reader, depth);
        if (!found) return std::nullopt;
        --depth;  // ChildTexts read up to the element's end
      }
    } else if (reader.isEndElement()) {
      --depth;
    }
  }
  // The rest is read too: a document that is not well-formed is no answer.
  if (reader.hasError()) return std::nullopt;
  return found;
}
