/*
 * Gathers the native estimation routines into one table, built once on first use.
 */
#include "EstimationApi.h"

const TEstimationApi& Api()
{
    static const TEstimationApi api{OptimalGroupSampling, UpdateNc, Randmn};
    return api;
}
