#include "editor/model/tests/rig.hpp"

#include <algorithm>
#include <ostream>
#include <stdexcept>

#include "editor/model/context/message_store.hpp"
#include "editor/model/model_classes.hpp"

void PrintTo(const QString& text, std::ostream* stream) {
    *stream << '"' << text.toStdString() << '"';
}

void PrintTo(const QByteArray& bytes, std::ostream* stream) {
    *stream << bytes.toStdString();
}

namespace vumo::editor::test {
namespace {

class TRecordingController : public TDCtrl {
public:
    using TDCtrl::TDCtrl;

    void OnUpdate(bool deep, const QString&) override {
        static_cast<TRecordingView*>(GetView())->Events += (deep ? "Rebuild " : "Repaint ") + GetName();
    }
};

} // namespace

TRecordingHost::TRecordingHost() {
    SetHost(this);
    RegisterModelClasses();
}

TRecordingHost::~TRecordingHost() {
    SetHost(nullptr);
}

QStringList TRecordingHost::TakeLog() {
    QStringList texts;
    for (const TLogEntry& entry : std::exchange(Log, {})) {
        texts += entry.Msg;
    }
    return texts;
}

void TRecordingHost::AddLogEntry(const TLogEntry& entry) {
    Log.push_back(entry);
    if (entry.Show) {
        Boxes += entry.Msg;
    }
}

bool TRecordingHost::Ask(const QString& text, const QString&, TQuestionButtons) {
    Boxes += text;
    return Answer;
}

TRecordingView::TRecordingView(TDNodeContext& context) : FContext(context) {
    FContext.AddView(*this);
}

TRecordingView::~TRecordingView() {
    FContext.RemoveView(*this);
}

TDCtrl& TRecordingView::Show(TDNode& node) {
    // A second controller comes back and is dropped.
    node.RegisterController(std::make_unique<TRecordingController>(node, this)).reset();
    return *node.GetController(this);
}

QStringList TRecordingView::Menu(TDNode& node) {
    TFeatureList features;
    Show(node).GetFeatures(features, {});
    QStringList captions;
    for (const auto& feature : features) {
        captions += feature->VisibleName;
    }
    return captions;
}

void TRecordingView::Choose(const std::vector<TDNode*>& nodes, const QString& caption) {
    FSelection = nodes;
    TDCtrlArray rows;
    for (TDNode* node : nodes) {
        rows.emplace_back(&Show(*node));
    }
    TFeatureList features;
    rows.front()->GetFeatures(features, rows);
    const auto chosen = std::ranges::find(features, caption, &TFeature::VisibleName);
    if (chosen == features.end()) {
        throw std::runtime_error("The menu has no entry " + caption.toStdString());
    }
    (*chosen)->Execute(this, *rows.front());
    FSelection.clear();
    FContext.GetMessageStore().ExecuteAll();
}

TDCtrl* TRecordingView::GetSelectedController() const {
    return FSelection.size() == 1 ? FSelection.front()->GetController(this) : nullptr;
}

QByteArray Document(const QByteArray& elements) {
    return R"(<VUMO><File Version="0"/>)" + elements + "</VUMO>";
}

QStringList ChildNames(const TDNode& node) {
    QStringList names;
    for (const TNodePtr& child : node.Components()) {
        names += child->GetName();
    }
    return names;
}

} // namespace vumo::editor::test
