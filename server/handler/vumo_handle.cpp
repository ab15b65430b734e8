#include "server/handler/vumo_handle.hpp"

#include <boost/asio/append.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/use_awaitable.hpp>

#include "server/handler/handler.hpp"

namespace vumo::server {
namespace {

namespace asio = boost::asio;
using bus::MemType;
using bus::ParamNumber;
using bus::ParamRange;

template <typename Value>
using Answer = VumoHandle::Answer<Value>;

/// A task's `tx`. It resumes the requester exactly once: with the answer, or with `HandlerEnded` if it is dropped.
template <typename Value, typename Requester>
class ReplyChannel {
public:
    explicit ReplyChannel(Requester requester) : requester_(std::move(requester)) {}
    ReplyChannel(ReplyChannel&& other) noexcept : requester_(std::exchange(other.requester_, std::nullopt)) {}

    ~ReplyChannel() {
        if (requester_) {
            resume(std::make_exception_ptr(HandlerEnded{}), {});
        }
    }

    void operator()(bus::Result<Value> answer) { resume(nullptr, std::move(answer)); }

private:
    // Posted, so that the handler has cached this answer before the requester can ask for anything else.
    void resume(std::exception_ptr failure, bus::Result<Value> answer) {
        asio::post(asio::append(*std::exchange(requester_, std::nullopt), std::move(failure), std::move(answer)));
    }

    std::optional<Requester> requester_;
};

template <typename Task>
Answer<typename Task::Answer> ask(std::shared_ptr<Handler> handler, Task task) {
    using Value = Task::Answer;
    auto submit = [handler = std::move(handler),
                   task = std::move(task)]<typename Requester>(Requester requester) mutable {
        task.tx = ReplyChannel<Value, Requester>{std::move(requester)};
        if constexpr (std::constructible_from<bus::Task, Task>) {
            handler->submit(bus::ModuleTask{std::move(task)});
        } else {
            handler->submit(std::move(task));
        }
    };
    return asio::async_initiate<const asio::use_awaitable_t<>&, void(std::exception_ptr, bus::Result<Value>)>(
        std::move(submit), asio::use_awaitable);
}

/// Sends the module's form of a task or the central unit's, which has the same fields after the address.
template <typename ForModule, typename ForCentral, typename... Fields>
Answer<typename ForModule::Answer> ask_target(std::shared_ptr<Handler> handler, const Target& target,
                                              Fields... fields) {
    if (target) {
        return ask(std::move(handler), ForModule{*target, std::move(fields)..., nullptr});
    }
    return ask(std::move(handler), ForCentral{std::move(fields)..., nullptr});
}

} // namespace

Answer<std::string> VumoHandle::type_enquiry_request(Target target) const {
    return ask_target<bus::TypeEnquire, bus::TypeEnquireCentral>(handler_, target);
}

Answer<bus::ModuleIdentity> VumoHandle::extended_enquiry_request(bus::BusUnit unit) const {
    return ask(handler_, bus::ExtendedEnquire{.vumo_addr = unit});
}

Answer<bus::Word> VumoHandle::read_param_request(Target target, MemType mem_type, ParamNumber param) const {
    return ask_target<bus::ReadParam, bus::ReadCentralParam>(handler_, target, mem_type, param);
}

Answer<bus::Words> VumoHandle::read_param_range_request(Target target, MemType mem_type, ParamRange range,
                                                        bool stop_condition) const {
    return ask_target<bus::ReadParamRange, bus::ReadCentralParamRange>(handler_, target, mem_type, range,
                                                                       stop_condition);
}

Answer<bus::WriteAnswer> VumoHandle::write_param_request(Target target, MemType mem_type, ParamNumber param,
                                                         bus::Word data) const {
    return ask_target<bus::WriteParam, bus::WriteCentralParam>(handler_, target, mem_type, param, data);
}

Answer<bus::WriteAnswer> VumoHandle::write_param_bit_request(Target target, MemType mem_type, ParamNumber param,
                                                             unsigned bit, bool data) const {
    return ask_target<bus::WriteParamBit, bus::WriteCentralParamBit>(handler_, target, mem_type, param, bit, data);
}

Answer<bus::RangeWriteAnswer> VumoHandle::write_param_range_request(Target target, MemType mem_type, ParamRange range,
                                                                    bus::Words data) const {
    return ask_target<bus::WriteParamRange, bus::WriteCentralParamRange>(handler_, target, mem_type, range,
                                                                         std::move(data));
}

Answer<bus::Bytes> VumoHandle::general_message_request(bus::Bytes message, bool expect_reply) const {
    return ask(handler_, bus::GeneralMessage{.message = std::move(message), .expect_reply = expect_reply});
}

Answer<bus::CentralUnit> VumoHandle::central_unit_request() const {
    return ask(handler_, bus::GetCentralUnit{});
}

Answer<bool> VumoHandle::scan_central_unit_vumo_addr_request(bus::BusUnit unit) const {
    return ask(handler_, bus::ScanCentralUnitVumoAddr{.vumo_addr = unit});
}

Answer<bus::BusStatus> VumoHandle::read_bus_status_request() const {
    return ask(handler_, bus::ReadBusStatus{});
}

void VumoHandle::disconnect_request() const {
    handler_->submit(bus::ModuleTask{bus::Disconnect{}});
}

std::size_t VumoHandle::operations_started() const {
    return handler_->operations_started();
}

} // namespace vumo::server
