#include "editor/model/control/central_unit.hpp"
#include "editor/model/download/downloader.hpp"
#include "editor/model/host.hpp"
#include "editor/model/points/io_point.hpp"
#include "editor/model/support/bit_fields.hpp"

// Parameter access and the online poll. Without an open channel nothing is known.
namespace vumo::editor {
namespace {

/// The part of the unit's EEPROM that each station gets when the modules are simulated there.
constexpr int SimulatedWordsPerStation = 256;
/// Cleared when the online mode ends.
constexpr int RunParameter = 64;

TParameterKey PlaceInEeprom(TModuleAddress unit, int station, int parNr) {
    return {unit.Group, unit.Station, parNr + station * SimulatedWordsPerStation};
}

void ForgetQualities(const TVR2& unit) {
    for (TIO* point : unit.AllOfType<TIO>()) {
        point->SetQuality(qUnknown);
    }
}

} // namespace

TVR2::TVR2() = default;
TVR2::~TVR2() = default;

TVumoDownloader& TVR2::Downloader() {
    if (!FDownloader) {
        FDownloader = std::make_unique<TVumoDownloader>();
    }
    FDownloader->VumoPort.Settings = {IP, Port, Timeout};
    FDownloader->Address = GetAddress();
    return *FDownloader;
}

TVumoDownloaderPort* TVR2::OpenChannel() {
    TVumoDownloaderPort& port = Downloader().VumoPort;
    if (!port.IsOpen() && !VumoOpenFailed) {
        // The poll's timer goes on firing while the box for a failure is shown.
        VumoOpenFailed = true;
        VumoOpenFailed = !port.Open(true);
    }
    return port.IsOpen() ? &port : nullptr;
}

void TVR2::CloseChannel() {
    if (FDownloader) {
        FDownloader->VumoPort.Close();
    }
}

TQualities TVR2::ReadVumoModulePar(int group, int station, int parNr, int& value, bool useCache) {
    const TParameterKey key{group, station, parNr};
    const auto take = [&](const TParameterData& data) {
        value = data.Value;
        return data.Quality;
    };
    value = 0;
    if (Simulation && !SimulateModulesInVR2_EEPROM) {
        const TParameterData* simulated = SimulatedData.TryGetData(key);
        return simulated ? take(*simulated) : qUnknown;
    }
    const TVumoDownloaderPort* channel = OpenChannel();
    if (!channel) {
        return qUnknown;
    }
    if (Simulation && TModuleAddress{group, station} != GetAddress()) {
        return channel->ReadVumoParEE(PlaceInEeprom(GetAddress(), station, parNr), value);
    }
    const TParameterData* cached = useCache && !Simulation ? OnlineReadCache.TryGetData(key) : nullptr;
    return cached ? take(*cached) : channel->ReadVumoPar(key, value);
}

TQualities TVR2::WriteVumoModulePar(int group, int station, int parNr, int value, int bitMask) {
    const TParameterKey key{group, station, parNr};
    if (Simulation && !SimulateModulesInVR2_EEPROM) {
        SimulatedData.SetData(key, value, bitMask, qGood);
        return qGood;
    }
    const TVumoDownloaderPort* channel = OpenChannel();
    if (!channel) {
        return qUnknown;
    }
    if (Simulation && TModuleAddress{group, station} == GetAddress()) {
        return channel->WriteVumoPar(key, value);
    }
    int old = 0;
    if (ReadVumoModulePar(group, station, parNr, old, false) != qGood) {
        return qUnknown;
    }
    const int merged = MergeBits(old, value, bitMask);
    if (!Simulation) {
        return channel->WriteVumoPar(key, merged);
    }
    // Every write wears the EEPROM.
    return merged == old ? qUnknown : channel->WriteVumoParEE(PlaceInEeprom(GetAddress(), station, parNr), merged);
}

QString TVR2::Enquiry(int group, int station) {
    const TVumoDownloaderPort* channel = Simulation ? nullptr : OpenChannel();
    return channel ? channel->Enquiry(group, station) : QString();
}

void TVR2::StartOnline() {
    if (RunningOnline) {
        return;
    }
    VumoOpenFailed = false;
    ForgetQualities(*this);
    RunningOnline = true;
    Online = true;
}

void TVR2::RunOnline() {
    if (RunningOnline && (Simulation || OpenChannel())) {
        UpdateIO();
    }
}

void TVR2::UpdateIO() {
    OnlineReadCache.Update(*this);
    for (TIO* point : AllOfType<TIO>()) {
        if (point->Active || Options().UpdateAllIO) {
            point->Update();
        }
    }
    for (TGenericVUMO_Module* module : AllOfType<TGenericVUMO_Module>()) {
        module->UpdateEnquiry();
    }
}

void TVR2::StopOnline() {
    if (!RunningOnline) {
        return;
    }
    WriteVumoPar(RunParameter, 0);
    CloseChannel();
    ForgetQualities(*this);
    RunningOnline = false;
    Online = false;
}

void TVR2::BeforeClose() {
    Inherited::BeforeClose();
    StopOnline();
    Online = false;
}

} // namespace vumo::editor
