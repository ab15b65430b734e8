#pragma once

#include <algorithm>

#include "bus/answers.hpp"
#include "bus/async.hpp"
#include "bus/error.hpp"

namespace vumo::bus {

/// Neither a module nor a central unit can write more than one word at a time. `write_one` takes a parameter number
/// and a word and gives an `Async<Result<WriteAnswer>>`.
Async<Result<RangeWriteAnswer>> write_one_by_one(ParamRange range, Words data, auto write_one) {
    if (!range.is_valid()) {
        co_return fail(ErrorKind::FailedSending);
    }
    data.resize(std::min(data.size(), range.size()));
    RangeWriteAnswer answer;
    for (auto param = range.start; const auto word : data) {
        const auto written = co_await write_one(param++, word);
        if (!written) {
            co_return fail(written.error());
        }
        answer.values.push_back(written->value);
        answer.write_successful &= written->write_successful;
    }
    co_return answer;
}

} // namespace vumo::bus
