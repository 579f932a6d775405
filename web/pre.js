// Runs before the program starts (linked with --pre-js). The save store's folder lives in
// IndexedDB: mounted and loaded before main, so the first read sees the last session's save.
// Program arguments come from the page's query: ?developer-keys&scene=stage2 runs
// "fistfall --developer-keys --scene stage2".
Module['arguments'] = Module['arguments'] || (function () {
  const args = [];
  new URLSearchParams(window.location.search).forEach(function (value, key) {
    args.push('--' + key);
    if (value !== '') args.push(value);
  });
  return args;
})();

Module['preRun'] = (Module['preRun'] || []).concat([function () {
  const folder = '/save';
  FS.mkdir(folder);
  FS.mount(IDBFS, {}, folder);
  ENV['XDG_DATA_HOME'] = folder;
  addRunDependency('fistfall-save');
  FS.syncfs(true, function (error) {
    if (error) console.error('fistfall: could not read the save from IndexedDB: ' + error);
    Module['fistfallSaveLoaded'] = !error;
    removeRunDependency('fistfall-save');
  });
}]);
