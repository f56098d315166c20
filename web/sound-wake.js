// The page wakes the game's sound itself (page.js), on the gestures a browser accepts and with
// its refusals caught. SDL's own attempt, at the first touchstart, is refused on a phone, and
// its promise, left pending, is rejected as an error of the page once the game closes its sound.
mergeInto(LibraryManager.library, {
  $autoResumeAudioContext: function (context, elements) {},
});
