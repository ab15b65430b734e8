#pragma once

#include <QAbstractScrollArea>
#include <QListWidget>

#include "editor/ui/print/printed_page.hpp"

// The two views of the print preview. The document must outlive them.
namespace vumo::editor {

struct TZoom {
    /// For a zoom that does not follow the window's size.
    int Percent = 100;
    bool FitWidth = false;
    bool FitHeight = false;
};

/// One page, with scroll bars when it is larger than the view.
class TPageView : public QAbstractScrollArea {
public:
    explicit TPageView(const TPrintedDocument& document);

    /// Also to be called when the document has changed.
    void ShowPage(int index);
    void SetZoom(TZoom zoom);
    /// Whether the edges of the printer's printable area are marked.
    void SetAnnotated(bool annotated);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    /// In pixels.
    QSize PageSize() const;
    void UpdateScrollBars();

    const TPrintedDocument& FDocument;
    int FPage = 0;
    TZoom FZoom;
    bool FAnnotated = true;
};

/// All pages in small, one below the other. The current row is the current page.
class TThumbnailView : public QListWidget {
public:
    explicit TThumbnailView(const TPrintedDocument& document);

    void DocumentChanged();

private:
    const TPrintedDocument& FDocument;
};

} // namespace vumo::editor
