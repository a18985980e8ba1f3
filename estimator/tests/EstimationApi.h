#pragma once
// The three exports as function pointers, so that one set of cases checks
// both the native build and the DLL loaded under Wine.

#include "Lexmeter.h"

struct TEstimationApi {
    int32_t(LEXMETER_CALL* OptimalGroupSampling)(int32_t, int32_t*, int32_t*, const int32_t*);
    int32_t(LEXMETER_CALL* UpdateNc)(int32_t*, double, double, int32_t, int32_t);
    int32_t(LEXMETER_CALL* Randmn)(int32_t, int32_t, int32_t);
};

// Defined by each test program: the functions under test.
const TEstimationApi& Api();
