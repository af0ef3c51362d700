#pragma once
// The rank badge of the results panel: turns a rank letter into the badge picture of the image on its object.
#include <string>

#include "engine/core/Reflection.h"
#include "engine/ui/UISpriteAtlas.h"

namespace game {

class RankShow : public engine::Behaviour {
public:
    engine::UISpriteAtlas atlas;  // holds the four badges
    std::string S_rank;           // names of the badges in the atlas
    std::string A_rank;
    std::string B_rank;
    std::string C_rank;

    static void Describe(engine::TypeBuilder<RankShow>& t);

    // "S", "A" and "C" show their badges; "B" and anything else show the B badge.
    void ShowRank(std::string rank);
    // The badge name ShowRank picks for a rank letter.
    const std::string& BadgeFor(const std::string& rank) const;
};

}  // namespace game
