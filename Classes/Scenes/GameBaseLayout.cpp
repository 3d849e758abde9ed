#include "Scenes/GameBaseLayout.h"
