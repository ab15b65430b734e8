#pragma once

#include "editor/model/points/functions.hpp"
#include "editor/model/views/features.hpp"

namespace vumo::editor {

/// Gives a point a function.
class TFunctionFeature : public TFeature {
public:
    explicit TFunctionFeature(TFunction& function);

    void Execute(IView* view, TDCtrl& controller) override;

    const TWeak<TFunction> Func;
};

/// Adds an operand, with a function of its own, below a point that combines.
class TSubComponentFeatureWithFunction : public TSubComponentFeature {
public:
    TSubComponentFeatureWithFunction(const TDNodeClass& subClassType, TFunction& function);

    const TWeak<TFunction> Func;

protected:
    void CompleteComponent(TDNode& component) override;
};

} // namespace vumo::editor
