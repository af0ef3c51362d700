/*
 * Turns a rank letter into a picture: ShowRank asks BadgeFor for the badge's name, looks that name
 * up in the atlas and puts the result on the UIImage of the same object. When the image or the
 * badge is missing, it logs a warning and leaves the picture as it was.
 */
#include "game/ui/RankShow.h"

#include "engine/core/Log.h"
#include "engine/ui/UIImage.h"

namespace game {

void RankShow::Describe(engine::TypeBuilder<RankShow>& t) {
    t.Field("atlas", &RankShow::atlas)
        .Field("S_rank", &RankShow::S_rank)
        .Field("A_rank", &RankShow::A_rank)
        .Field("B_rank", &RankShow::B_rank)
        .Field("C_rank", &RankShow::C_rank)
        .Op("ShowRank", &RankShow::ShowRank);
}

const std::string& RankShow::BadgeFor(const std::string& rank) const {
    if (rank == "S") return S_rank;
    if (rank == "A") return A_rank;
    if (rank == "C") return C_rank;
    // Catches "B" and every other string; the comparisons are case-sensitive, so "s" also gives
    // the B badge.
    return B_rank;
}

void RankShow::ShowRank(std::string rank) {
    const std::string& name = BadgeFor(rank);
    engine::UIImage* image = GetComponent<engine::UIImage>();
    if (!image) {
        engine::Log::Warning(gameObject()->name + ": RankShow has no image on its object to show the badge on");
        return;
    }
    const std::optional<engine::UISprite> badge = atlas.Find(name);
    if (!badge) {
        engine::Log::Warning(gameObject()->name + ": no badge '" + name + "' in the atlas '" + atlas.indexFile() + "'");
        return;
    }
    image->SetSprite(*badge);
}

}  // namespace game
