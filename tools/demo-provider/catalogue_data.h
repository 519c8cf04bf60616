#pragma once

#include <string>
#include <vector>

// Fixed names the generated catalogue cycles through: Portuguese and English, with accents, so
// clients meet real-world text.
namespace demo::names {

struct CategoryName
{
    std::string id;
    std::string name;
};

const std::vector<CategoryName> &liveCategories();
const std::vector<CategoryName> &movieCategories();
const std::vector<CategoryName> &seriesCategories();

const std::vector<std::string> &channels();
const std::vector<std::string> &movies(); // titles without the year
const std::vector<std::string> &series(); // the first five are the special series, in order
const std::vector<std::string> &programmes();
const std::vector<std::string> &plots();

// Picks entry i of a table, adding a running number once the table has been used up, so scaled
// catalogues keep distinct names ("Canal Notícias 24h", ..., "Canal Notícias 24h 2").
std::string cycled(const std::vector<std::string> &table, int i);

} // namespace demo::names
