#pragma once

// The catalogue records and the guide record in one include.
#include "models/category.h"
#include "models/channel.h"
#include "models/epg_program.h"
#include "models/episode.h"
#include "models/series_item.h"
#include "models/vod_item.h"
