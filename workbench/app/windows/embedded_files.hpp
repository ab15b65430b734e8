#pragma once

/// A Qt resource archive: the pages below "/pages", and the shell's own files below "/shell".
extern "C" const unsigned char vumo_embedded_files[];
