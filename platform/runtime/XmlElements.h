#pragma once
// Small XML envelopes of outside services, read with Qt's XML reader: the texts of an element's
// children, with entities and character references undone here, once, so that every reader and
// the log's masking see the text itself.
#include <map>
#include <optional>
#include <string>
#include <string_view>

// The text of each child element of the first element named `element`, by the child's name (the
// first of equal names), as UTF-8. Nothing when the text is no well-formed XML or holds no such
// element.
std::optional<std::map<std::string, std::string>> ReadChildTexts(std::string_view xml, std::string_view element);
