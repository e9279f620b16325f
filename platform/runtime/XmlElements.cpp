#include "platform/runtime/XmlElements.h"

#include <QByteArray>
#include <QXmlStreamReader>

namespace {

// Reads the children of the element the reader stands on, up to its end.
std::map<std::string, std::string> ChildTexts(QXmlStreamReader& reader) {
  std::map<std::string, std::string> texts;
  while (reader.readNextStartElement()) {
    const std::string name = reader.name().toString().toStdString();
    const std::string text = reader.readElementText(QXmlStreamReader::IncludeChildElements).toStdString();
    texts.emplace(name, text);
  }
  return texts;
}

}  // namespace

std::optional<std::map<std::string, std::string>> ReadChildTexts(std::string_view xml, std::string_view element) {
  QXmlStreamReader reader(QByteArray(xml.data(), static_cast<qsizetype>(xml.size())));
  const QString wanted = QString::fromUtf8(element.data(), static_cast<qsizetype>(element.size()));
  std::optional<std::map<std::string, std::string>> found;
  while (!reader.atEnd()) {
    reader.readNext();
    if (!found && reader.isStartElement() && reader.name() == wanted) found = ChildTexts(reader);
  }
  // The rest is read too: a document that is not well-formed is no answer.
  if (reader.hasError()) return std::nullopt;
  return found;
}
