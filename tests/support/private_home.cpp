#include "tests/support/private_home.hpp"

#include <cstdlib>

#include "platform/storage/files.hpp"
#include "tests/support/must.hpp"

namespace vumo::test {
namespace {

void set_variable(const std::string& name, const std::optional<std::string>& value) {
    if (value) {
        ::setenv(name.c_str(), value->c_str(), 1);
    } else {
        ::unsetenv(name.c_str());
    }
}

} // namespace

ScopedVariable::ScopedVariable(std::string name, const std::optional<std::string>& value) : name_(std::move(name)) {
    if (const char* before = std::getenv(name_.c_str())) {
        before_ = before;
    }
    set_variable(name_, value);
}

ScopedVariable::~ScopedVariable() {
    set_variable(name_, before_);
}

PrivateHome::PrivateHome() {
    must(platform::create_folder(folder_ / "run", platform::Access::OwnerOnly));
}

} // namespace vumo::test
