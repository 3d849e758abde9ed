#include "UI/KelUILayer.h"
