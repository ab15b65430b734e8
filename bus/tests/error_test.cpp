#include <boost/system/error_code.hpp>

#include "bus/io/io_error.hpp"
#include "bus/tests/support/values.hpp"
#include "tests/support/captured_log.hpp"

namespace vumo::bus {
namespace {

/// As sockets report it.
std::error_code system_error(int number) {
    return boost::system::error_code(number, boost::system::system_category());
}

TEST(ErrorKind, IsRecognisedByItsProblemType) {
    for (const auto kind : all_error_kinds) {
        EXPECT_EQ(error_kind_from_problem_type(error_kind_problem_type(kind)), kind);
    }
    EXPECT_EQ(error_kind_from_problem_type("/errors/other"), std::nullopt);
}

TEST(ErrorKind, SystemFailuresAreSortedAndOnlyUnknownOnesLogged) {
    const test::CapturedLog log;
    for (const auto number :
         {ENOENT, ECONNREFUSED, ECONNRESET, EHOSTUNREACH, ECONNABORTED, ENOTCONN, EPIPE, ETIMEDOUT}) {
        EXPECT_EQ(error_kind_from_io(system_error(number)), ErrorKind::CentralUnreachable) << number;
    }
    for (const auto number : {EACCES, ENETUNREACH}) {
        EXPECT_EQ(error_kind_from_io(system_error(number)), ErrorKind::NetworkError) << number;
    }
    for (const auto number : {EIO, ENXIO, ENODEV}) {
        EXPECT_EQ(error_kind_from_serial(system_error(number)), ErrorKind::CentralUnreachable) << number;
    }
    EXPECT_EQ(log.text(), "");

    EXPECT_EQ(error_kind_from_io(system_error(EADDRINUSE)), ErrorKind::NetworkError);
    EXPECT_EQ(log.text(), "vumo::errors: Unknown error kind when using VUMO: Address already in use\n");
}

} // namespace
} // namespace vumo::bus
