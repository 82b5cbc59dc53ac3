#pragma once
// A console header that reaches up into a host: the layering check must refuse it.
#include "host/Files.h"
