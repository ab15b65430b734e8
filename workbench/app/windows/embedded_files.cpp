#include "workbench/app/windows/embedded_files.hpp"

// The assembler takes the archive in as it is, so a changed page costs a link and no compilation to speak of.
asm(R"(
    .pushsection .rodata
    .balign 16
    .globl vumo_embedded_files
vumo_embedded_files:
    .incbin "embedded_files.rcc"
    .popsection
)");
