#pragma once

#include <QByteArray>
#include <QString>
#include <vector>

#include <pugixml.hpp>

namespace vumo::editor {

/// XML cannot hold some characters even as references, and a strict reader refuses the document, yet a name read from a
/// central unit may have them. They become "?", as the workbench writes them too.
QString WithoutForbiddenCharacters(const QString& value);

/// Prints an indented XML document one element at a time. A tree of the whole document would take several times the
/// memory of its text, and fetching that from the system would be most of the cost of saving a large project.
class TElementPrinter : private pugi::xml_writer {
public:
    /// A text that outgrows `expectedSize` is copied to a larger place.
    explicit TElementPrinter(qsizetype expectedSize);

    /// Starts a child of the innermost open element. The name must last until the element has ended.
    void BeginElement(const char* name);
    /// Attributes come before children. Characters that XML cannot hold become "?".
    void AddAttribute(const char* name, const QString& value);
    void EndElement();

    /// The document, once its root element has ended.
    QByteArray TakeText() { return std::move(FText); }

private:
    void write(const void* data, std::size_t size) override;
    void PrintAsEmptyElement();

    pugi::xml_document FScratch;
    /// Collects the attributes of the innermost open element.
    pugi::xml_node FElement;
    bool FElementIsPrinted = true;
    std::vector<const char*> FOpenNames;
    QByteArray FText;
};

} // namespace vumo::editor
