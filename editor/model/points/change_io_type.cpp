#include "editor/model/points/change_io_type.hpp"

#include <array>

#include "editor/model/classes/node_class.hpp"
#include "editor/model/context/messages.hpp"
#include "editor/model/context/modify_scope.hpp"
#include "editor/model/support/errors.hpp"
#include "editor/model/tree/node_factory.hpp"
#include "editor/model/views/features.hpp"

namespace vumo::editor {
namespace {

/// A bit has no mask of its own, and a word no bit number.
constexpr std::array KeptProperties{"Name",    "Description", "Parameter", "BitNumber",
                                    "BitMask", "Inverted",    "FailState"};

/// Sent to the point that it replaces.
class TChangeIoTypeMessage : public TDMessage {
public:
    explicit TChangeIoTypeMessage(const TDNodeClass& toType) : ToType(toType) {}

    void Execute(TDNode& target) override {
        TDNode& owner = *target.GetOwner();
        const auto step = owner.BeginModify(true, "Changed I/O type");
        auto* replacement = ObjectAs<TIO>(CreateNode(ToType, owner));
        CheckAssumption(replacement);
        replacement->SetComponentIndex(target.GetComponentIndex());
        for (const char* name : KeptProperties) {
            if (const TrtProperty* property = ToType.FindProperty(name)) {
                property->Set(*replacement, property->Get(target));
            }
        }
        replacement->Bidirectional = true;
        target.Free();
    }

private:
    const TDNodeClass& ToType;
};

} // namespace

void OfferUseAsInput(const TIO& point, const TDNodeClass& inputType, TFeatureList& list) {
    if (point.Bidirectional) {
        list.AddOperation("Input", "Use As Input", mcFunction).IconIndex = inputType.GetClassImageIndex();
    }
}

void OfferUseAsOutput(const TIO& point, const TDNodeClass& outputType, TFeatureList& list) {
    if (point.Bidirectional) {
        list.AddOperation("Output", "Use As Output", mcFunction).IconIndex = outputType.GetClassImageIndex();
    }
}

bool PerformIoTypeChange(TIO& point, const QString& actionName, const TDNodeClass& inputType,
                         const TDNodeClass& outputType) {
    if (actionName != "Input" && actionName != "Output") {
        return false;
    }
    // The action runs on every selected row, also on those that did not offer it.
    const TDNodeClass& toType = actionName == "Input" ? inputType : outputType;
    if (!point.Bidirectional || point.InheritsFrom(toType) || !point.GetOwner()) {
        return true;
    }
    if (point.GetComponentCount() == 0 || Host().Ask("Changing type will delete all subcomponents. Continue?",
                                                     "VUMO Haze Editor", TQuestionButtons::OkCancel)) {
        point.PostMessage(std::make_unique<TChangeIoTypeMessage>(toType));
    }
    return true;
}

} // namespace vumo::editor
