#include "benchmarks/figure.hpp"
#include "packaging/tests/release.hpp"
#include "tests/support/paths.hpp"
#include "tests/support/private_home.hpp"
#include "updater/tests/support/publisher.hpp"

int main() {
    using namespace vumo;
    constexpr int runs = 51;

    const test::PrivateHome home;
    const test::TempFolder folder;
    test::Release("1.2.0").install_into(folder / "suite");
    test::Publisher publisher;
    publisher.announce("stable", {"1.3.0"});

    const auto check = [] { test::run_tool(test::program_path("au_vumo"), {"zrt", "check"}); };
    const auto fetch = [&] {
        test::run_tool("curl", {"--silent", "--cacert", publisher.authority().certificate(),
                                publisher.server().address() + "/stable/versions/zrt"});
    };
    bench::report({.name = "Updater: zrt check",
                   .measured = bench::median_seconds(runs, check),
                   .reference_name = "curl, the same request",
                   .reference = bench::median_seconds(runs, fetch),
                   .goal = 1.5});
}
