#include "updater/tests/support/publisher.hpp"

#include <fmt/core.h>

#include "packaging/tests/release.hpp"
#include "platform/settings/product_settings.hpp"
#include "platform/settings/registry.hpp"
#include "tests/support/must.hpp"
#include "tests/support/paths.hpp"

namespace vumo::test {

Publisher::Publisher() {
    override_product_setting("UpdateServer", server_.address());
    override_product_setting("UpdateServerAuthorities", authority_.certificate());
    override_product_setting("UpdateTrustAnchor", authority_.certificate());
    override_product_setting("UpdatePublisher", "CN=Publisher,O=Test");
}

std::string Publisher::sign(const std::filesystem::path& program, const Credentials& signer) {
    const TempFolder folder;
    const auto copy = folder.write("copy", contents_of(program));
    run_tool(source_folder() / "packaging/sign", {copy, signer.certificate, signer.key});
    return contents_of(copy);
}

void Publisher::announce(std::string_view channel, WebPage version) {
    server_.serve(fmt::format("/{}/versions/zrt", channel), std::move(version));
}

void Publisher::offer(std::string_view channel, WebPage setup) {
    server_.serve(fmt::format("/{}/setups/zrt_setup.exe", channel), std::move(setup));
}

void override_product_setting(std::string_view name, const std::string& value) {
    must(platform::RegistryKey(platform::RegistryRoot::Machine, platform::product_settings_key).write(name, value));
}

} // namespace vumo::test
