#pragma once

#include <cstddef>
#include <functional>
#include <list>
#include <memory>
#include <utility>

#include <boost/asio/post.hpp>
#include <boost/asio/steady_timer.hpp>

#include "bus/async.hpp"
#include "bus/io/clock.hpp"

namespace vumo::bus {

/// Where a listener's connections wait until they have said what they want: at most `capacity` of them at once, each
/// for at most `patience`. A newcomer beyond that sends away the one that has waited longest, so that a crowd of
/// silent or slow clients can neither keep a real one out nor use up the process's descriptors.
///
///     WaitingRoom room{executor, 64, 10s};
///     std::optional<WaitingRoom::Seat> seat;
///     seat.emplace(room, [&socket] { socket.close(); });
///     ... read the request ...
///     seat.reset();
class WaitingRoom {
public:
    class Seat;

private:
    struct Guest {
        Instant deadline;
        std::function<void()> send_away;
        Seat* seat;
    };
    struct State;

public:
    WaitingRoom(const Executor& executor, std::size_t capacity, Duration patience)
        : state_(std::make_shared<State>(executor, capacity, patience)) {}

    /// One connection's place in the room, which it leaves when the seat goes. `send_away` ends the connection; it is
    /// called at most once, never after the seat has gone, and never from within the constructor of another seat.
    class Seat {
    public:
        Seat(const WaitingRoom& room, std::function<void()> send_away) : state_(room.state_) {
            state_->seat(*this, std::move(send_away));
        }
        Seat(const Seat&) = delete;
        Seat& operator=(const Seat&) = delete;
        ~Seat() {
            if (is_seated_) {
                state_->guests.erase(place_);
            }
        }

    private:
        friend struct State;
        std::shared_ptr<State> state_;
        std::list<Guest>::iterator place_;
        bool is_seated_ = false;
    };

    std::size_t size() const { return state_->guests.size(); }

private:
    struct State : std::enable_shared_from_this<State> {
        State(const Executor& executor, std::size_t capacity, Duration patience)
            : timer(executor), capacity(capacity), patience(patience) {}

        void seat(Seat& seat, std::function<void()> send_away) {
            const auto deadline = std::chrono::steady_clock::now() + patience;
            seat.place_ = guests.insert(guests.end(), Guest{deadline, std::move(send_away), &seat});
            seat.is_seated_ = true;
            if (guests.size() > capacity) {
                // Later, so that the one sent away never ends inside the code that seats another.
                boost::asio::post(timer.get_executor(), [state = weak_from_this()] {
                    if (const auto self = state.lock()) {
                        self->send_away_crowd();
                    }
                });
            }
            watch();
        }

        void send_away(std::list<Guest>::iterator guest) {
            guest->seat->is_seated_ = false;
            const auto send_away = std::move(guest->send_away);
            guests.erase(guest);
            send_away();
        }

        void send_away_crowd() {
            while (guests.size() > capacity) {
                send_away(guests.begin());
            }
        }

        /// One timer for the longest waiting guest is enough, since all are equally patient.
        void watch() {
            if (is_watching || guests.empty()) {
                return;
            }
            is_watching = true;
            timer.expires_at(guests.front().deadline);
            timer.async_wait([state = weak_from_this()](boost::system::error_code) {
                if (const auto self = state.lock()) {
                    self->is_watching = false;
                    self->send_away_the_impatient();
                }
            });
        }

        void send_away_the_impatient() {
            const auto now = std::chrono::steady_clock::now();
            while (!guests.empty() && guests.front().deadline <= now) {
                send_away(guests.begin());
            }
            watch();
        }

        boost::asio::steady_timer timer;
        std::size_t capacity;
        Duration patience;
        std::list<Guest> guests;
        bool is_watching = false;
    };

    std::shared_ptr<State> state_;
};

} // namespace vumo::bus
