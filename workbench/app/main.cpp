#include "workbench/app/run.hpp"

int main(int argc, char** argv) {
    return vumo::studio::run({argv, argv + argc}, vumo::studio::embedded_pages_url);
}
