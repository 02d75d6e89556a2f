/*
 * Hands out one shared set of flags, built on the first call.
 */
#include "TolvaManager/CLayerManager.h"

CLayerManager* CLayerManager::getInstance() {
    static CLayerManager manager;
    return &manager;
}
