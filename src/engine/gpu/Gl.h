#pragma once

// The one place that includes the GL ES 3.0 API, so that every room sees the same declarations.
#include <GLES3/gl3.h>
