// The shop: item cards, the character cards and the holder, the pick across a restart, and the
// pause the shop holds in a level. Every case runs the shipped scenes and templates.
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <string>

#include "common/temp_folder.h"
#include "engine/core/log.h"
#include "engine/physics/colliders.h"
#include "engine/platform/prefs.h"
#include "engine/ui/ui_system.h"
#include "engine/ui/ui_widgets.h"
#include "game/ads/game_bridge_ads.h"
#include "game/ads/local_ad_network.h"
#include "game/core/pause_reasons.h"
#include "game/flow/game_manager.h"
#include "game/menu/character_activation.h"
#include "game/menu/character_holder.h"
#include "game/menu/main_menu_chracter_choose.h"
#include "game/menu/menu_manager.h"
#include "game/menu/shop_item_in_game.h"
#include "game/menu/shop_item_reward.h"
#include "game/menu/shop_item_ui.h"
#include "game/menu/shop_manager.h"
#include "game/menu/shop_menu_popup_ui.h"
#include "game/persistence/game_bridge.h"
#include "game/persistence/global_value.h"
#include "game/player/player.h"
#include "shop/support/shop_run.h"

namespace fq {
namespace {

const std::string kBoard = "ShopPopup/Board/";

int prefInt(const char* key, int def = -1) {
  PrefStore* s = GlobalValue::Store();
  return s ? s->getInt(key, def) : def;
}

std::string textOf(test::ShopRun& run, const std::string& path) {
  UiText* t = run.get<UiText>(path);
  return t ? t->text : "<missing " + path + ">";
}

ShopMenuPopupUI& shop() { return *ShopMenuPopupUI::instance.get(); }

TEST(ShopItems, ExactlyThePriceBuysAndLeavesNoCoinsOneShortChangesNothing) {
  struct Case {
    const char* card;
    int (*count)();
    int recordCount(const SaveRecord& r) const {
      return std::string(card) == "Lives" ? r.Lives : std::string(card) == "Bullets" ? r.normalBullet : r.grenade;
    }
  };
  const Case cases[] = {{"Lives", &GlobalValue::SavedLives},
                        {"Bullets", &GlobalValue::normalBullet},
                        {"Grenades", &GlobalValue::grenade}};
  test::TempFolder data;
  test::ShopRun run(data.path());
  run.openShopFromMenu();
  ASSERT_TRUE(ShopMenuPopupUI::instance);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.card);
    const std::string path = kBoard + "Items/" + c.card;
    ShopItemReward* card = run.get<ShopItemReward>(path);
    ASSERT_NE(card, nullptr);
    ASSERT_GT(card->coinPrice, 0);
    // The card shows what it costs, what it gives and what the player has.
    EXPECT_EQ(textOf(run, path + "/Price/Text"), std::to_string(card->coinPrice));
    EXPECT_EQ(textOf(run, path + "/Amount"), fmt::format("x{}", card->rewardedUnit));
    EXPECT_EQ(textOf(run, path + "/Current"), fmt::format("current: {}", c.count()));

    GlobalValue::SavedCoins(card->coinPrice - 1);
    const int before = c.count();
    run.click(path);
    EXPECT_EQ(GlobalValue::SavedCoins(), card->coinPrice - 1);
    EXPECT_EQ(c.count(), before);

    GlobalValue::SavedCoins(card->coinPrice);
    run.click(path);
    EXPECT_EQ(GlobalValue::SavedCoins(), 0);
    EXPECT_EQ(c.count(), before + card->rewardedUnit);
    // In the save record too: the purchase is still there at the next start.
    EXPECT_EQ(GameBridge::savesData.SavedCoins, 0);
    EXPECT_EQ(c.recordCount(GameBridge::savesData), before + card->rewardedUnit);
    EXPECT_EQ(textOf(run, path + "/Current"), fmt::format("current: {}", before + card->rewardedUnit));
  }
}

TEST(ShopCharacters, AFreshInstallPlaysCharacterOneAndShowsItPicked) {
  test::TempFolder data;
  test::ShopRun run(data.path(), "");  // the game's own start
  run.step(3);
  ASSERT_EQ(run.world().activeScene().name, "MainMenu");
  EXPECT_EQ(prefInt("choosenCharacterID"), 0) << "start-up writes the record's 0";
  ASSERT_TRUE(CharacterHolder::Instance);
  EXPECT_EQ(CharacterHolder::Instance->CharacterPicked.name, "Player");
  EXPECT_TRUE(CharacterHolder::Instance->isThisCharIdUnlock(0));
  EXPECT_FALSE(CharacterHolder::Instance->isThisCharIdUnlock(1));

  run.openShopFromMenu();
  run.click(kBoard + "CharactersTab");
  EXPECT_EQ(textOf(run, kBoard + "Characters/Character1/State/Text"), "Picked");
  GameObject* lock2 = run.find(kBoard + "Characters/Character2/Unlock");
  ASSERT_NE(lock2, nullptr);
  EXPECT_TRUE(lock2->activeSelf());
  EXPECT_FALSE(run.find(kBoard + "Characters/Character1/Unlock")->activeSelf());

  // A scene's character display shows character 1 for the stored 0, without a warning.
  GameObject& a = run.world().createObject("Activation");
  GameObject& c1 = run.world().createObject("C1");
  GameObject& c2 = run.world().createObject("C2");
  c1.setActive(false);
  CharacterActivation* act = &a.addComponent<CharacterActivation>();
  act->character1 = &c1;
  act->character2 = &c2;
  log::clearRecent();
  run.step(2);
  EXPECT_TRUE(c1.activeSelf());
  EXPECT_FALSE(c2.activeSelf());
  EXPECT_FALSE(log::contains("choosenCharacterID"));

  // The level plays the scene's own hero, character 1.
  run.startLevel("Level 1");
  ASSERT_TRUE(GameManager::Instance && GameManager::Instance->Player);
  EXPECT_EQ(GameManager::Instance->Player->ID, 1);
}

TEST(ShopCharacters, UnlockingWithExactlyThePriceAndPickingPlaysWrenAfterARestart) {
  test::TempFolder data;
  {
    test::ShopRun run(data.path(), "");
    run.step(3);
    run.openShopFromMenu();
    run.click(kBoard + "CharactersTab");
    const std::string card = kBoard + "Characters/Character2";
    MainMenu_ChracterChoose* wren = run.get<MainMenu_ChracterChoose>(card);
    ASSERT_NE(wren, nullptr);
    EXPECT_EQ(textOf(run, card + "/Unlock/Price"), std::to_string(wren->price));

    // One coin short: nothing is taken and nothing unlocks.
    GlobalValue::SavedCoins(wren->price - 1);
    run.click(card);
    EXPECT_EQ(GlobalValue::SavedCoins(), wren->price - 1);
    EXPECT_FALSE(wren->isUnlock);
    EXPECT_EQ(GameBridge::savesData.Character2, 0);

    // Exactly the price: unlocked (the first press on a locked card only unlocks), 0 coins left.
    GlobalValue::SavedCoins(wren->price);
    run.click(card);
    EXPECT_TRUE(wren->isUnlock);
    EXPECT_EQ(GlobalValue::SavedCoins(), 0);
    EXPECT_EQ(GameBridge::savesData.Character2, 1);
    EXPECT_FALSE(run.find(card + "/Unlock")->activeSelf());
    EXPECT_TRUE(CharacterHolder::Instance->isThisCharIdUnlock(1));
    EXPECT_EQ(CharacterHolder::Instance->CharacterPicked.name, "Player");

    run.click(card);  // pick
    EXPECT_EQ(prefInt("choosenCharacterID"), 2);
    EXPECT_EQ(GameBridge::savesData.ChoosenCharacterID, 2);
    EXPECT_EQ(GameBridge::savesData.ChoosenCharacterInstanceID, 2) << "a value that means the same next run";
    EXPECT_EQ(CharacterHolder::Instance->CharacterPicked.name, "Player2");
    run.step();
    EXPECT_EQ(textOf(run, card + "/State/Text"), "Picked");
    EXPECT_EQ(textOf(run, kBoard + "Characters/Character1/State/Text"), "Choose");

    // Picking the chosen one again: no sound, no save, no log.
    log::clearRecent();
    GameBridge::savesData.ChoosenCharacterID = 99;  // would be overwritten by a second save
    run.click(card);
    EXPECT_EQ(GameBridge::savesData.ChoosenCharacterID, 99);
    EXPECT_FALSE(log::contains("Выбран"));
    GameBridge::savesData.ChoosenCharacterID = 2;
    GameBridge::SaveProgress();
    run.step();
  }
  // The next start of the program: the pick is read back from the save file.
  test::ShopRun run(data.path(), "");
  run.step(3);
  ASSERT_EQ(run.world().activeScene().name, "MainMenu");
  EXPECT_EQ(CharacterHolder::Instance->CharacterPicked.name, "Player2");
  run.startLevel("Level 1");
  Player* hero = GameManager::Instance->Player.get();
  ASSERT_NE(hero, nullptr);
  EXPECT_EQ(hero->ID, 2);
  EXPECT_EQ(hero->maxHealth, 1330) << "the card's +33% health";
  EXPECT_EQ(run.world().traceFrame()["character"]["heroID"], 2);
}

TEST(ShopCharacters, TheStoredChoiceResolvesByCharacterIdWhateverTheOldIdentityEntryHolds) {
  struct Case {
    int choosen;
    int oldIdentity;  // what older files kept: a number of the run that wrote it
    const char* expect;
  };
  const Case cases[] = {{0, 0, "Player"},  {1, -4812, "Player"}, {2, -4812, "Player2"},
                        {2, 0, "Player2"}, {7, 2, "Player"},     {-3, 0, "Player"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "choosen " << c.choosen << " identity " << c.oldIdentity);
    test::TempFolder data;
    {
      // A first start, then the choice as a file of an older build left it.
      test::ShopRun first(data.path(), "");
      first.step(3);
      GameBridge::savesData.Character2 = 1;
      GameBridge::savesData.ChoosenCharacterID = c.choosen;
      GameBridge::savesData.ChoosenCharacterInstanceID = c.oldIdentity;
      GameBridge::SaveProgress();
      first.step();
    }
    test::ShopRun run(data.path(), "");
    run.step(3);
    ASSERT_TRUE(CharacterHolder::Instance);
    EXPECT_EQ(CharacterHolder::Instance->CharacterPicked.name, c.expect);
  }
}

TEST(ShopCharacters, AnIdTheRecordCannotHoldIsRefusedBeforeAnyCoinIsTaken) {
  test::TempFolder data;
  test::ShopRun run(data.path());
  GameObject& o = run.world().createObject("Character3Card");
  MainMenu_ChracterChoose* card = &o.addComponent<MainMenu_ChracterChoose>();
  card->characterID = 3;
  card->price = 10;
  run.step();
  GlobalValue::SavedCoins(100);
  const SaveRecord before = GameBridge::savesData;
  card->Pick();
  run.step();
  EXPECT_EQ(GlobalValue::SavedCoins(), 100);
  EXPECT_FALSE(card->isUnlock);
  EXPECT_EQ(prefInt("Character3"), -1) << "not written";
  EXPECT_TRUE(log::contains("Неверное значение сharacterUnlockID"));
  EXPECT_EQ(GameBridge::savesData, before);
}

// Time scale before opening, while open and after closing, opened from where.
TEST(ShopPause, TheShopReleasesOnlyWhatItHeld) {
  struct Case {
    const char* name;
    bool inLevel;
    bool pausedBefore;  // the level's pause menu is open
    bool advertHeld;    // another reason holds time as well
    float whileOpen, afterClose;
  };
  const Case cases[] = {
      {"level paused by its menu", true, true, false, 0, 0},        {"running level", true, false, false, 0, 1},
      {"running level, advert holds too", true, false, true, 0, 0}, {"main menu", false, false, false, 1, 1},
      {"main menu, advert holds", false, false, true, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test::TempFolder data;
    test::ShopRun run(data.path());
    if (c.inLevel) run.startLevel("Level 1");
    MenuManager* menu = MenuManager::Instance.get();
    if (c.pausedBefore) {
      ASSERT_NE(menu, nullptr);
      menu->Pause();
      run.step();
      ASSERT_TRUE(menu->isPaused());
    }
    if (c.advertHeld) pause::Hold(run.world(), pause::kAdvert, pause::Time, true);
    if (c.inLevel) {
      // The pause panel's SHOP button, the way a player reaches it; a running level is frozen by
      // the shop alone.
      if (c.pausedBefore)
        run.click("MenuManager/GamePause/Panel/ShopBut");
      else
        menu->OpenShop();
    } else {
      run.openShopFromMenu();
    }
    run.step();
    ASSERT_TRUE(ShopMenuPopupUI::instance);
    EXPECT_TRUE(shop().isOpen());
    EXPECT_EQ(run.world().timeScale().value(), c.whileOpen);
    if (c.inLevel) {
      EXPECT_EQ(GameManager::Instance->State, GameState::Pause) << "no keys reach the hero";
    }
    // The close button; in a level also Escape, which must not reach the level's pause key.
    if (c.inLevel)
      run.tap(Key::Escape);
    else
      run.click(kBoard + "CloseBut");
    run.step();
    EXPECT_FALSE(shop().isOpen());
    EXPECT_FALSE(pause::Held(run.world(), pause::kShop));
    EXPECT_EQ(run.world().timeScale().value(), c.afterClose);
    if (c.inLevel) {
      EXPECT_EQ(menu->isPaused(), c.pausedBefore);
      EXPECT_EQ(GameManager::Instance->State, c.pausedBefore ? GameState::Pause : GameState::Playing);
    }
    // Opened a second time (the existing pop-up comes back) it holds again.
    if (c.inLevel && !c.advertHeld) {
      menu->OpenShop();
      run.step();
      EXPECT_TRUE(shop().isOpen());
      EXPECT_EQ(run.world().timeScale().value(), 0);
      shop().HideClicked();
      run.step();
      EXPECT_EQ(run.world().timeScale().value(), c.afterClose);
    }
    pause::Release(run.world(), pause::kAdvert);
  }
}

TEST(ShopFreeCoins, TheCardPaysOnceAndOnlyForTheVideoItAskedFor) {
  struct Case {
    const char* name;
    const char* ads;
    bool watchToTheEnd;
    int paid;
  };
  const Case cases[] = {
      {"watched to the end", "ok", true, 100},
      {"closed early", "ok", false, 0},
      {"no video to show", "off", true, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test::TempFolder data;
    test::ShopRun run(data.path(), "", c.ads);
    run.step(3);
    for (int i = 0; i < 120 && std::string(c.ads) == "ok" && !GameBridgeAds::RewVideoReady(); ++i) run.step();
    run.openShopFromMenu();
    run.click(kBoard + "CoinsTab");
    const std::string path = kBoard + "Coins/FreeCoins";
    ShopItemUI* card = run.get<ShopItemUI>(path);
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(textOf(run, path + "/Price/Text"), "FREE");
    EXPECT_EQ(textOf(run, path + "/Reward"), "+100");
    const int before = GlobalValue::SavedCoins();

    run.click(path);
    const uint64_t ticket = card->pendingShow();
    LocalAdNetwork* net = LocalAdNetwork::Of(run.world());
    ASSERT_NE(net, nullptr);
    if (std::string(c.ads) == "off") {
      EXPECT_EQ(ticket, 0u);
      EXPECT_EQ(textOf(run, kBoard + "Coins/Note"), "Video not available right now");
    } else {
      ASSERT_NE(ticket, 0u);
      EXPECT_TRUE(net->AdOnScreen());
      run.click(path);  // a second tap while the video plays asks for nothing more
      EXPECT_EQ(card->pendingShow(), ticket);
      // A video another screen asked for pays this card nothing.
      GameBridgeAds::RewardGranted.invoke(RewardGrant{RewardId::GiftCoins, ticket + 1});
      EXPECT_EQ(GlobalValue::SavedCoins(), before);
      if (c.watchToTheEnd) {
        EXPECT_TRUE(net->FinishAdvert());
        run.step(3);
        // The same grant again (a late duplicate) pays nothing more.
        GameBridgeAds::RewardGranted.invoke(RewardGrant{RewardId::GiftCoins, ticket});
      } else {
        EXPECT_TRUE(net->CloseAdvert());
        run.step(3);
      }
    }
    run.step();
    EXPECT_EQ(GlobalValue::SavedCoins(), before + c.paid);
    EXPECT_EQ(GameBridge::savesData.SavedCoins, before + c.paid);
  }
}

bool insideShop(UiSelectable* s) {
  for (GameObject* o = s ? &s->gameObject() : nullptr; o; o = o->parent())
    if (o == &shop().gameObject()) return true;
  return false;
}

TEST(ShopNavigation, KeysOpenTheShopSwitchTabsBuyAndCloseWithoutLeavingIt) {
  test::TempFolder data;
  test::ShopRun run(data.path());
  UiSystem* ui = run.world().subsystem<UiSystem>();
  ASSERT_NE(ui, nullptr);
  ui->select(run.get<UiSelectable>("MainMenuCanvas/Home/ShopBut"));
  run.tap(Key::Return);
  ASSERT_TRUE(ShopMenuPopupUI::instance);
  ASSERT_TRUE(shop().isOpen());
  EXPECT_EQ(ui->selected(), run.get<UiSelectable>(kBoard + "ItemsTab"));
  ShopManager* tabs = run.get<ShopManager>("ShopPopup/Board");
  ASSERT_NE(tabs, nullptr);
  EXPECT_EQ(tabs->activeIndex(), 0);

  // Whatever the player presses, the selection stays on the shop's own buttons.
  for (Key k : {Key::Left, Key::Down, Key::Down, Key::Right, Key::Right, Key::Right, Key::Up, Key::Up, Key::Right,
                Key::Down, Key::Left, Key::Left, Key::Left, Key::Down}) {
    run.tap(k);
    EXPECT_TRUE(insideShop(ui->selected())) << "after key " << static_cast<int>(k);
  }

  // To the characters tab and down onto Wren's card; Return there buys her.
  ui->select(run.get<UiSelectable>(kBoard + "ItemsTab"));
  run.tap(Key::Right);
  run.tap(Key::Return);
  EXPECT_EQ(tabs->activeIndex(), 1);
  run.tap(Key::Down);
  EXPECT_EQ(ui->selected(), run.get<UiSelectable>(kBoard + "Characters/Character1"));
  run.tap(Key::Right);
  EXPECT_EQ(ui->selected(), run.get<UiSelectable>(kBoard + "Characters/Character2"));
  GlobalValue::SavedCoins(1000);
  run.tap(Key::Return);
  EXPECT_TRUE(run.get<MainMenu_ChracterChoose>(kBoard + "Characters/Character2")->isUnlock);

  run.tap(Key::Escape);
  EXPECT_FALSE(shop().isOpen());
  EXPECT_EQ(run.world().timeScale().value(), 1);
  EXPECT_EQ(ui->selected(), run.get<UiSelectable>("MainMenuCanvas/Home/ShopBut")) << "keys go on where they were";

  // Gamepad B closes it as well, once it is back.
  run.openShopFromMenu();
  ASSERT_TRUE(shop().isOpen());
  run.tap(GamepadButton::B);
  EXPECT_FALSE(shop().isOpen());
}

TEST(ShopInLevel, APickInsideALevelPlaysFromTheNextLevelStart) {
  test::TempFolder data;
  test::ShopRun run(data.path(), "Level 1");  // opened directly: no main menu, no holder yet
  run.startLevel("Level 1");
  EXPECT_FALSE(CharacterHolder::Instance);
  MenuManager::Instance->Pause();
  run.step();
  run.click("MenuManager/GamePause/Panel/ShopBut");
  ASSERT_TRUE(CharacterHolder::Instance) << "the level menu brings the holder with the shop";
  ASSERT_TRUE(ShopMenuPopupUI::instance && shop().isOpen());
  run.click(kBoard + "CharactersTab");
  GlobalValue::SavedCoins(500);
  run.click(kBoard + "Characters/Character2");  // unlock
  run.click(kBoard + "Characters/Character2");  // pick
  EXPECT_EQ(GlobalValue::SavedCoins(), 300);
  // This level goes on with Flint; the next start is Wren's.
  EXPECT_EQ(GameManager::Instance->Player->ID, 1);
  run.click(kBoard + "CloseBut");
  MenuManager::Instance->RestartGame();
  for (int i = 0; i < 300 && !(GameManager::Instance && GameManager::Instance->Player &&
                               GameManager::Instance->Player->ID == 2 && GameManager::Instance->Player->isPlaying);
       ++i)
    run.step();
  ASSERT_TRUE(GameManager::Instance && GameManager::Instance->Player);
  EXPECT_EQ(GameManager::Instance->Player->ID, 2);
  EXPECT_EQ(run.world().activeScene().name, "Level 1");
  EXPECT_EQ(run.world().timeScale().value(), 1);
}

TEST(ShopInLevel, TheHintShowsWhileTheHeroStandsAtTheShop) {
  test::TempFolder data;
  test::ShopRun run(data.path());
  run.startLevel("Level 1");
  Player* hero = GameManager::Instance->Player.get();
  ASSERT_NE(hero, nullptr);
  GameObject& spot = run.world().createObject("ShopSpot");
  GameObject& hint = run.world().createObject("Hint");
  auto& box = spot.addComponent<BoxCollider2D>();
  box.setSize({2, 2});
  box.setTrigger(true);
  spot.addComponent<ShopItemInGame>().tutorial = &hint;
  // Far from the hero first: the hint starts hidden.
  spot.transform().setPosition(hero->transform().position() + Vec3{30, 0, 0});
  run.step(3);
  EXPECT_FALSE(hint.activeSelf());
  spot.transform().setPosition(hero->transform().position());
  run.step(3);
  EXPECT_TRUE(hint.activeSelf());
  spot.transform().setPosition(hero->transform().position() + Vec3{30, 0, 0});
  run.step(3);
  EXPECT_FALSE(hint.activeSelf());
}

}  // namespace
}  // namespace fq
