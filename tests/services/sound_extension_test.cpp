/*
 * Checks how SoundExtension turns sound paths into packed clips, holds back repeated effects, and
 * handles music and group volumes. A recording backend sits under framework::Sounds, so tests can
 * see which clip started, how loud and at what pitch, and how it was stopped. The fixture
 * initialises the extension and adds its groups before each test body runs. Tests pump a frame
 * before they read what reached the backend, and the throttles advance through
 * SoundExtension::Update, not through frames.
 */
#include "services/sound/sound_extension.h"

#include <filesystem>

#include <gtest/gtest.h>

#include "fixture.h"

namespace kestrune {
namespace {

// Remembers every sound started; each plays until stopped.
struct RecordingBackend : framework::SoundBackend {
  struct Played {
    std::string asset;
    float volume, pitch;
    bool loop;
  };
  std::vector<Played> played;
  std::map<uint32_t, float> stopped;  // id, fade-out
  // The id is the list size after the push, so ids start at 1 and sound n is played[n - 1].
  uint32_t Play(const std::string& asset, float volume, float pitch, bool loop, float) override {
    played.push_back({asset, volume, pitch, loop});
    return static_cast<uint32_t>(played.size());
  }
  void Stop(uint32_t id, float fade_out) override { stopped[id] = fade_out; }
  // Checks just the stopped list, so an id that was not handed out also counts as playing.
  bool IsPlaying(uint32_t id) const override { return !stopped.count(id); }
  // Ignored: the volume a test sees is the one given when the sound started.
  void SetVolume(uint32_t, float) override {}
};

struct SoundTest : testing_support::ServiceTest {
  RecordingBackend backend;
  framework::Sounds sounds{backend};
  // SoundExtension is used through static calls, so its state is not part of this fixture and Init
  // has to run for each test.
  SoundTest() {
    SoundExtension::Init();
    SoundExtension::AddGroups(sounds);
  }
  // The group is used without a null check, so pass only names that AddGroups has added.
  size_t Playing(std::string_view group) { return sounds.GetGroup(std::string(group))->PlayingCount(); }
};

// Needs no loop or player, so it runs without the fixture. The first folders and the extension
// give way to sounds/ and .wav, and a bare file name works too.
TEST(SoundAssetTest, PathsMapToThePackedClips) {
  EXPECT_EQ(SoundAsset(SoundDef::UIBox), "sounds/UI/Box.wav");
  EXPECT_EQ(SoundAsset(SoundDef::wPhalanx), "sounds/Weapons/Phalanx.wav");
  EXPECT_EQ(SoundAsset(SoundDef::UIClickSound), "sounds/UI/btn_click.wav");
  EXPECT_EQ(SoundAsset("Solo.mp3"), "sounds/Solo.wav");

  // Every sound the game names has a recipe.
  auto content = std::filesystem::path(__FILE__).parent_path() / "../../content";
  // Kept by hand: a new sound is checked only once it is listed here.
  for (auto path : {SoundDef::UIClickSound,
                    SoundDef::UIBox,
                    SoundDef::LevelVictory,
                    SoundDef::LevelFail,
                    SoundDef::UILost,
                    SoundDef::VictoryBgm,
                    SoundDef::FailBgm,
                    SoundDef::GameBgm,
                    SoundDef::BattleBgm1,
                    SoundDef::wRapidGun,
                    SoundDef::wSoloGun,
                    SoundDef::wMissile,
                    SoundDef::wRay,
                    SoundDef::wLaser,
                    SoundDef::wLaserLoop,
                    SoundDef::wRocket,
                    SoundDef::wElectricField,
                    SoundDef::wPhalanx,
                    SoundDef::wGravitationalField,
                    SoundDef::eExplode2,
                    SoundDef::eExplode1}) {
    // The packed name leads to the recipe: sounds/UI/Box.wav becomes content/sounds/UI/Box.snd.
    // The content folder is found from this source file's path, so the source tree must be present
    // when the test runs.
    auto recipe = (content / SoundAsset(path)).replace_extension(".snd");
    EXPECT_TRUE(std::filesystem::is_regular_file(recipe)) << recipe;
  }
}

TEST_F(SoundTest, WeaponSoundsAreThrottledPerKindUntilTheBattleAdvances) {
  player.sound = 0.5f;
  // A result of 0 means the sound was held back. The second gun shot is refused, while the laser,
  // being another kind, still plays.
  EXPECT_NE(SoundExtension::PlayWeapon(sounds, eSoundWeaponType::Gun, SoundDef::wRapidGun), 0);
  EXPECT_EQ(SoundExtension::PlayWeapon(sounds, eSoundWeaponType::Gun, SoundDef::wRapidGun), 0);
  EXPECT_NE(SoundExtension::PlayWeapon(sounds, eSoundWeaponType::Laser, SoundDef::wLaser), 0);
  Frame();
  EXPECT_EQ(Playing(SoundGroupDef::LoopWeapons), 1u);  // the gun
  EXPECT_EQ(Playing(SoundGroupDef::Weapons), 1u);      // the laser
  ASSERT_EQ(backend.played.size(), 2u);
  // Volume and pitch may vary within a range. With the setting at 0.5, the lower volume limit of
  // 0.35 is 0.7 of it.
  for (auto& p : backend.played) {
    EXPECT_GE(p.volume, 0.35f);
    EXPECT_LE(p.volume, 0.5f);
    EXPECT_GE(p.pitch, 0.9f);
    EXPECT_LE(p.pitch, 1.0f);
  }
  EXPECT_EQ(backend.played[0].asset, "sounds/Weapons/gun.wav");

  Frames(1);  // time passes, but no battle update: still throttled
  EXPECT_EQ(SoundExtension::PlayWeapon(sounds, eSoundWeaponType::Gun, SoundDef::wRapidGun), 0);
  // Exactly 0.1 of battle time is not enough for the gun; the further 0.01 lets it through.
  SoundExtension::Update(0.1f);
  EXPECT_EQ(SoundExtension::PlayWeapon(sounds, eSoundWeaponType::Gun, SoundDef::wRapidGun), 0);
  SoundExtension::Update(0.01f);
  EXPECT_NE(SoundExtension::PlayWeapon(sounds, eSoundWeaponType::Gun, SoundDef::wRapidGun), 0);
}

TEST_F(SoundTest, ExplosionsHaveTheirOwnThrottles) {
  EXPECT_NE(SoundExtension::PlayExplode(sounds, eSoundExplodeType::Explode0, SoundDef::eExplode2), 0);
  EXPECT_NE(SoundExtension::PlayExplode(sounds, eSoundExplodeType::Explode1, SoundDef::eExplode1), 0);
  // 0.15 is enough for the first kind of explosion but not for the second, so the two wait for
  // different times.
  SoundExtension::Update(0.15f);
  EXPECT_NE(SoundExtension::PlayExplode(sounds, eSoundExplodeType::Explode0, SoundDef::eExplode2), 0);
  EXPECT_EQ(SoundExtension::PlayExplode(sounds, eSoundExplodeType::Explode1, SoundDef::eExplode1), 0);
  Frame();
  // Two starts were let through for the first kind and one for the second; the refused call adds
  // nothing.
  EXPECT_EQ(Playing("Explode0"), 2u);
  EXPECT_EQ(Playing("Explode1"), 1u);
  for (auto& p : backend.played) EXPECT_GE(p.pitch, 0.65f);
  // Index 1 is the second sound started, the Explode1 one. The player's sound setting is 1 here,
  // so the limit is not lowered by it.
  EXPECT_LE(backend.played[1].volume, 0.8f);  // the second kind is quieter
}

TEST_F(SoundTest, MusicIsRememberedAndStoppedWithAFade) {
  SoundExtension::StopBgm(sounds);  // nothing playing: nothing happens
  int first = SoundExtension::PlayBgm(sounds, SoundDef::GameBgm, 1);
  int second = SoundExtension::PlayBgm(sounds, SoundDef::BattleBgm1, 0);
  Frame();
  // Only the latest track is remembered. StopBgm therefore ends the second one, and the first
  // plays on.
  EXPECT_EQ(SoundExtension::GameBgmSerialId(), second);
  EXPECT_TRUE(sounds.IsPlaying(first));
  SoundExtension::StopBgm(sounds);
  // The remembered id is cleared by the stop, so a later stop has no track to act on.
  EXPECT_FALSE(SoundExtension::GameBgmSerialId());
  EXPECT_TRUE(sounds.IsPlaying(first));
  EXPECT_FALSE(sounds.IsPlaying(second));
  // Backend ids count starts, so 2 is the second track, whatever serial id PlayBgm returned for
  // it.
  EXPECT_EQ(backend.stopped.at(2), SoundExtension::FadeVolumeDuration);
  EXPECT_TRUE(backend.played[0].loop);
}

TEST_F(SoundTest, VolumesFollowTheSettingsAndUnknownGroupsAreIgnored) {
  player.sound = 0.25f;
  player.bgm = 0.75f;
  SoundExtension::SetSoundVolume(sounds);
  SoundExtension::SetBgmVolume(sounds);
  EXPECT_EQ(SoundExtension::GetVolume(sounds, SoundGroupDef::UI), 0.25f);
  EXPECT_EQ(SoundExtension::GetVolume(sounds, SoundGroupDef::Weapons), 0.25f);
  EXPECT_EQ(SoundExtension::GetVolume(sounds, SoundGroupDef::GameBgm), 0.75f);
  // The sound setting of 0.25 reaches the UI and Weapons groups, while LoopWeapons keeps its full
  // volume.
  EXPECT_EQ(SoundExtension::GetVolume(sounds, SoundGroupDef::LoopWeapons), 1.f);

  SoundExtension::SetVolume(sounds, "Nowhere", 0.1f);
  SoundExtension::Mute(sounds, "", true);
  // Setting a volume for an unknown group does not create it: it reads as volume 0 and as muted.
  EXPECT_EQ(SoundExtension::GetVolume(sounds, "Nowhere"), 0.f);
  EXPECT_TRUE(SoundExtension::IsMuted(sounds, "Nowhere"));
  EXPECT_FALSE(SoundExtension::IsMuted(sounds, SoundGroupDef::UI));
  SoundExtension::Mute(sounds, SoundGroupDef::UI, true);
  EXPECT_TRUE(SoundExtension::IsMuted(sounds, SoundGroupDef::UI));

  SoundExtension::PlayClick(sounds);
  Frame();
  EXPECT_EQ(backend.played.at(0).asset, "sounds/UI/btn_click.wav");
  // A muted group still starts its sounds. The click reaches the backend, but at volume 0 instead
  // of the 0.25 set above.
  EXPECT_EQ(backend.played.at(0).volume, 0.f);  // muted group
}

}  // namespace
}  // namespace kestrune
