#pragma once

// The library is used in its namespaced form (as Debian builds it); include it only through here.
#ifndef AS_USE_NAMESPACE
#define AS_USE_NAMESPACE
#endif
#include <angelscript.h>
#include <angelscript/scriptstdstring.h>
