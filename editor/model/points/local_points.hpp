#pragma once

#include "editor/model/points/bit_points.hpp"
#include "editor/model/points/word_points.hpp"

// Points in the central unit's own memory. One keeps the place that its document gives it. One that has none, and a
// copy whose place is taken, gets the first place that no point uses.
namespace vumo::editor {

class TParameterAllocation;

/// What local bits and words have in common.
class TLocalPoint {
public:
    virtual ~TLocalPoint() = default;

protected:
    /// Gives a place to every new point of this point's central unit that has none.
    void AllocateIfNew();
    void AllocateAgainIfTaken();
    TImageRef CentralUnitImage(const TDCtrl* ctrl) const;

private:
    virtual const TIO& Point() const = 0;
    /// False, with the point left at parameter 0, when there is no free place.
    virtual bool Allocate(TParameterAllocation& allocation) = 0;

    void ReportFullMemory(bool show) const;

    bool FIsNew = true;
};

class TVUMO_LocalBit : public TVUMO_Bit, public TLocalPoint {
    VUMO_NODE_CLASS(TVUMO_Bit)

    TGenericVUMO_Module* FindModule() const override;
    QString IoAddress() const override;
    TImageRef GetImageIndex2(const TDCtrl* ctrl) const override;
    bool ForceSaveDefaultValues(const QString& attribute) const override;
    void ResolveReferences() override;
    void AfterCopy() override { AllocateAgainIfTaken(); }

protected:
    void Create() override;

private:
    const TIO& Point() const override { return *this; }
    bool Allocate(TParameterAllocation& allocation) override;
};

/// A bit of a data module.
class TVUMO_LocalDataBit : public TVUMO_LocalBit {
    VUMO_NODE_CLASS(TVUMO_LocalBit)

protected:
    void Create() override;
};

/// Set by the central unit while the module that owns the point does not answer.
class TVUMO_CommunicationErrorInput : public TVUMO_LocalBit {
    VUMO_NODE_CLASS(TVUMO_LocalBit)
};

class TVUMO_LocalWord : public TVUMO_Word, public TLocalPoint {
    VUMO_NODE_CLASS(TVUMO_Word)

    TGenericVUMO_Module* FindModule() const override;
    int OccupiedBits() const override { return WholeWord; }
    TImageRef GetImageIndex2(const TDCtrl* ctrl) const override;
    bool ForceSaveDefaultValues(const QString& attribute) const override { return attribute == u"Parameter"; }
    void ResolveReferences() override;
    void AfterCopy() override { AllocateAgainIfTaken(); }

protected:
    void Create() override;

private:
    const TIO& Point() const override { return *this; }
    bool Allocate(TParameterAllocation& allocation) override;
};

/// A word of a data module.
class TVUMO_LocalDataWord : public TVUMO_LocalWord {
    VUMO_NODE_CLASS(TVUMO_LocalWord)

protected:
    void Create() override;
};

/// Groups local data points.
class TDataModule : public TVumoBaseComponent {
    VUMO_NODE_CLASS(TVumoBaseComponent)

    void GetFeatures(const TDCtrl* ctrl, TFeatureList& list) const override;
};

} // namespace vumo::editor
