#pragma once

namespace skycar {
class World;
}

namespace skycar::desktop {

// Where the level being played stands, read through the class registry (the front end knows
// the gameplay classes only by name).
enum class PlayState { NoLevel, Running, Paused, Ended };

PlayState play_state(World& world);

// As the pause button would: clicks "btn_pause" when the scene has one (doing nothing while it
// is hidden or disabled), else calls GamePlayController.btn_pause. Only a running level is
// paused; true when it was.
bool pause_play(World& world);
// A pause the game makes by itself (the window lost focus or was minimised): as pause_play,
// through GamePlayController.pause_by_game when it has one, whose pause panel shows no ad.
bool pause_play_by_game(World& world);
// The same for a paused level with "btnResume" (or "btn_resume") / GamePlayController.btn_resume.
bool resume_play(World& world);
// Escape and the gamepad's start button: pause when running, resume when paused.
bool toggle_pause(World& world);

}  // namespace skycar::desktop
