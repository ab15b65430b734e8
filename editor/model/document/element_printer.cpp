#include "editor/model/document/element_printer.hpp"

#include <string_view>

namespace vumo::editor {
namespace {

constexpr const char* Declaration = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
constexpr const char* Indent = "  ";
constexpr std::string_view EmptyElementEnd = " />\n";

} // namespace

QString WithoutForbiddenCharacters(const QString& value) {
    QString text = value;
    for (qsizetype at = 0; at < text.size(); ++at) {
        const char16_t unit = text[at].unicode();
        const bool pair = QChar::isHighSurrogate(unit) && at + 1 < text.size() && text[at + 1].isLowSurrogate();
        if (pair) {
            ++at;
        } else if ((unit < u' ' && unit != u'\t' && unit != u'\n' && unit != u'\r') || QChar::isSurrogate(unit) ||
                   unit == 0xFFFE || unit == 0xFFFF) {
            text[at] = u'?';
        }
    }
    return text;
}

TElementPrinter::TElementPrinter(qsizetype expectedSize) : FElement(FScratch.append_child(pugi::node_element)) {
    FText.reserve(expectedSize);
    FText += Declaration;
}

void TElementPrinter::BeginElement(const char* name) {
    if (!FElementIsPrinted) {
        // The library prints whole elements only, so the parent's start tag is made from its empty form.
        PrintAsEmptyElement();
        FText.chop(std::ssize(EmptyElementEnd));
        FText += ">\n";
    }
    FOpenNames.push_back(name);
    FElement.set_name(name);
    FElement.remove_attributes();
    FElementIsPrinted = false;
}

void TElementPrinter::AddAttribute(const char* name, const QString& value) {
    FElement.append_attribute(name).set_value(WithoutForbiddenCharacters(value).toUtf8().constData());
}

void TElementPrinter::EndElement() {
    if (FElementIsPrinted) {
        FText += QByteArray(Indent).repeated(std::ssize(FOpenNames) - 1) + "</" + FOpenNames.back() + ">\n";
    } else {
        PrintAsEmptyElement();
    }
    FOpenNames.pop_back();
}

void TElementPrinter::PrintAsEmptyElement() {
    const auto depth = static_cast<unsigned>(FOpenNames.size() - 1);
    FElement.print(*this, Indent, pugi::format_default, pugi::encoding_utf8, depth);
    FElementIsPrinted = true;
}

void TElementPrinter::write(const void* data, std::size_t size) {
    FText.append(static_cast<const char*>(data), static_cast<qsizetype>(size));
}

} // namespace vumo::editor
