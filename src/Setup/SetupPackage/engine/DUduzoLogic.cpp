#include "engine/DUduzoLogic.h"

DUduzoLogic::~DUduzoLogic() = default;
