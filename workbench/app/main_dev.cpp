// vumo-studio-dev: the workbench with its pages from a development server on this machine, in place of the embedded
// ones. That is Vite's own address unless VUMO_PAGES_URL names another.

#include <cstdlib>

#include "workbench/app/run.hpp"

int main(int argc, char** argv) {
    const char* const chosen = std::getenv("VUMO_PAGES_URL");
    return vumo::studio::run({argv, argv + argc}, chosen != nullptr ? chosen : "http://127.0.0.1:1420/");
}
