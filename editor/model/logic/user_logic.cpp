#include "editor/model/logic/user_logic.hpp"

#include "editor/model/control/central_unit.hpp"
#include "editor/model/image/problems.hpp"
#include "editor/model/points/bit_points.hpp"
#include "editor/model/points/functions.hpp"
#include "editor/model/points/word_points.hpp"
#include "editor/model/smoke/dampers.hpp"

// An input drives the points that it is linked to, which become outputs below it. An output gathers the points that it
// is linked to, which become inputs below it. A function puts its operation in between.
namespace vumo::editor {
namespace {

enum TMessageNumber { FunctionWithoutChildren = 0, FunctionWithoutLinks = 9 };

void GenerateIOConfiguration(TRun& config, TIO& io, bool asSource, QStringList& messages);

std::vector<TDNode*> ChildrenOf(const TIO& io) {
    std::vector<TDNode*> children;
    for (const TNodePtr& child : io.Components()) {
        if (!child->IsTemporaryCopy()) {
            children.push_back(child.get());
        }
    }
    return children;
}

void WarnOfNoSource(const TIO& io, const TFunction& function, TMessageNumber number, QStringList& messages) {
    messages += io.LogMessage(
        ltWarning, number,
        WarningPrefix +
            QString(R"(No source found for I/O signal "%1" (%2))").arg(io.GetShortestPath(1), function.GetName()));
}

TRun& AddAccess(TRun& owner, const TIO& point, bool reads) {
    if (point.Is<TBit>()) {
        return owner.Add(reads ? TRunKind::VumoInputBit : TRunKind::VumoOutputBit, &point);
    }
    return owner.Add(reads ? TRunKind::VumoInputWord : TRunKind::VumoOutputWord, &point);
}

void AddTarget(TRun& owner, const TIO& io, TIO& target) {
    if (target.Is<TBit>() || target.Is<TWord>()) {
        AddAccess(owner, target, !io.Input);
    }
    target.Active = true;
}

/// A link to a fire cell, say, stands for all of its points that have the function's counterpart.
void AddTargetsWithin(TRun& owner, const TIO& io, const TFunction& function, const TDNode& linked) {
    const bool takesAll =
        function.ComplementFunction.isEmpty() && (function.Is<TBitLogic>() || function.Is<TWordLogic>());
    for (TIO* point : linked.AllOfType<TIO>()) {
        const TFunction* counterpart = point->GetFunction();
        if (takesAll || (counterpart && counterpart->GetName() == function.ComplementFunction)) {
            AddTarget(owner, io, *point);
        }
    }
}

/// Returns the node that the sources went below.
TRun& AddFunction(TRun& owner, const TIO& io, const TFunction& function, QStringList& messages) {
    TRun& operation = function.CreateLogic(owner, io);
    bool hasSource = false;
    for (TDNode* child : ChildrenOf(io)) {
        const auto* link = ObjectAs<TReference>(child);
        if (auto* nested = ObjectAs<TIO>(child)) {
            GenerateIOConfiguration(operation, *nested, true, messages);
        } else if (const TDNode* linked = link ? link->GetTarget() : nullptr) {
            AddTargetsWithin(operation, io, function, *linked);
        }
        hasSource = hasSource || link || child->Is<TIO>();
    }
    if (!hasSource) {
        WarnOfNoSource(io, function, FunctionWithoutLinks, messages);
    }
    return operation;
}

/// The same for a point without a function. An output with several sources is on when any of them is.
TRun& AddDirectLinks(TRun& owner, const TIO& io, QStringList& messages) {
    const std::vector<TDNode*> children = ChildrenOf(io);
    const bool combinesSources = !io.Input && children.size() > 1;
    TRun* current = &owner;
    for (TDNode* child : children) {
        const auto* link = ObjectAs<TReference>(child);
        if (auto* nested = ObjectAs<TIO>(child)) {
            GenerateIOConfiguration(*current, *nested, true, messages);
        } else if (TIO* target = link ? link->GetTarget<TIO>() : nullptr) {
            if (combinesSources && current->Kind != TRunKind::Or) {
                current = &current->Add(TRunKind::Or);
            }
            AddTarget(*current, io, *target);
        }
    }
    return *current;
}

/// A point below another one counts only as that one's source.
void GenerateIOConfiguration(TRun& config, TIO& io, bool asSource, QStringList& messages) {
    const TFunction* function = io.GetFunction();
    if (ChildrenOf(io).empty() || (!asSource && ObjectAs<TIO>(io.GetOwner()))) {
        // The firmware serves the points of damper modules and of the unit itself.
        const TGenericVUMO_Module* module = io.FindModule();
        if (function && !ObjectAs<TDamperModule>(module) && !ObjectAs<TVR2>(module)) {
            WarnOfNoSource(io, *function, FunctionWithoutChildren, messages);
        }
        return;
    }
    const bool onTheBus = io.BusParameter().has_value();
    if (!onTheBus && !asSource) {
        return;
    }
    TRun& owner = onTheBus ? AddAccess(config, io, io.Input || asSource) : config;
    const TRun& current = function ? AddFunction(owner, io, *function, messages) : AddDirectLinks(owner, io, messages);
    io.Active = io.Active || !current.Children.empty();
}

} // namespace

TRun CompileUserLogic(TVR2& unit, QStringList& messages) {
    TRun root;
    for (TIO* point : unit.AllOfType<TIO>()) {
        if (!point->IoFunctionHandled) {
            CompileNode(*point, messages, [&] { GenerateIOConfiguration(root, *point, false, messages); });
        }
    }
    AddCaches(root, unit);
    return root;
}

} // namespace vumo::editor
