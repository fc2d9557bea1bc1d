#include "org/module/ui/result/component/DropPet.hpp"

#include "org/manager/ObjectPools.hpp"
#include "rt/tween/Tween.hpp"

namespace velmora {

namespace {
constexpr double kTurnSeconds = 0.2;
}

DropPet::DropPet() {
    imagePet = std::make_shared<rt::Bitmap>(nullptr, true);
    imagePet->setName("imagePet");
    imageEgg = std::make_shared<rt::Bitmap>(nullptr, true);
    imageEgg->setName("imageEgg");
    addChild(imagePet);
    addChild(imageEgg);
    setMouseChildren(false);
}

DropPet::~DropPet() {
    rt::Tween::killTweensOf(rt::TweenTarget(imagePet));
    rt::Tween::killTweensOf(rt::TweenTarget(imageEgg));
}

void DropPet::init(const std::string& petPicture, const std::string& eggPicture) {
    release();
    id = petPicture;
    imagePet->setBitmapData(ObjectPools::fetchBitmapData(petPicture));
    if (!imagePet->bitmapData()) imagePet->setBitmapData(ObjectPools::defaultBitmapData());
    imageEgg->setBitmapData(ObjectPools::fetchBitmapData(eggPicture));
    if (!imageEgg->bitmapData()) imageEgg->setBitmapData(ObjectPools::defaultBitmapData());
    // Both pictures share one centre line, half the pet picture's width in: the egg stands on it at
    // full width (at x 0 when the egg is as wide as the pet), the pet waits there at scale 0.
    imagePet->setScaleX(1);
    const double centre = imagePet->width() / 2;
    imageEgg->setScaleX(1);
    imageEgg->setX(centre - imageEgg->width() / 2);
    imageEgg->setVisible(true);
    imagePet->setX(centre);
    imagePet->setScaleX(0);
}

void DropPet::update(std::function<void()> done) {
    rt::TweenVars narrow;
    narrow.set("x", imageEgg->x() + imageEgg->width() / 2).set("scaleX", 0);
    std::weak_ptr<rt::Bitmap> pet = imagePet;
    narrow.onComplete = [pet, done = std::move(done)] {
        auto p = pet.lock();
        if (!p) return;
        // The pet's full width, read at scale 1 (it waits at scale 0).
        const double full = p->bitmapData() ? p->bitmapData()->width() : 0;
        rt::TweenVars open;
        open.set("x", p->x() - full / 2).set("scaleX", 1);
        open.onComplete = done;
        rt::Tween::to(rt::TweenTarget(p), kTurnSeconds, std::move(open));
    };
    rt::Tween::to(rt::TweenTarget(imageEgg), kTurnSeconds, std::move(narrow));
}

void DropPet::release() {
    rt::Tween::killTweensOf(rt::TweenTarget(imagePet));
    rt::Tween::killTweensOf(rt::TweenTarget(imageEgg));
    for (auto* picture : {imagePet.get(), imageEgg.get()}) {
        if (picture->bitmapData()) ObjectPools::disposeBitmapData(picture->bitmapData());
        picture->setBitmapData(nullptr);
    }
    if (auto* p = parent()) p->removeChild(this);
}

}  // namespace velmora
