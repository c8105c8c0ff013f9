-- Runs inside Ardour's headless Lua interpreter (ardour7-lua, ardour8-lua) for
-- idle_wakeups.sh: a session on the Dummy backend with one audio track, QOR-NARVE's
-- VST3 on it (or nothing, for the host's own floor), no editor open, the transport
-- rolling. It prints "QOR ready" once rolling, then idles until the stop file appears,
-- looking for it once a second so that its own waiting costs the host's main thread
-- about one wake-up a second.
--
--   ardour7-lua idle_wakeups.lua <vst3|none> <session folder> <stop file>

local with, session_dir, stop_file = arg[1], arg[2], arg[3]

local function fail(message)
    error(message, 0)
end

if (with ~= "vst3" and with ~= "none") or not stop_file then
    fail("usage: idle_wakeups.lua vst3|none <session folder> <stop file>")
end

local function exists(path)
    local file = io.open(path, "rb")
    if file then
        file:close()
        return true
    end
    return false
end

-- Polls every 10 ms, for at most timeout_ms: only while setting up.
local function wait_until(description, timeout_ms, condition)
    local deadline = ARDOUR.LuaAPI.monotonic_time() + timeout_ms * 1000
    while not condition() do
        if ARDOUR.LuaAPI.monotonic_time() > deadline then
            fail("timed out after " .. timeout_ms .. " ms waiting for " .. description)
        end
        ARDOUR.LuaAPI.usleep(10000)
    end
end

if not AudioEngine:set_backend("None (Dummy)", "", "") then
    fail("cannot select the Dummy audio backend")
end
if not create_session(session_dir, "idle", 48000) then
    fail("cannot create the session in " .. session_dir)
end

local tracks = Session:new_audio_track(1, 2, nil, 1, "Vocal", ARDOUR.PresentationInfo.max_order,
                                       ARDOUR.TrackMode.Normal, true)
if tracks:size() ~= 1 then
    fail("cannot add an audio track")
end
local track = tracks:front()

if with == "vst3" then
    local processor = ARDOUR.LuaAPI.new_plugin(Session, "QOR-NARVE", ARDOUR.PluginType.VST3, "")
    if processor:isnil() then
        fail("Ardour does not find the VST3 QOR-NARVE (check VST3_PATH and the scan)")
    end
    if track:add_processor_by_index(processor, 0, nil, true) ~= 0 then
        fail("cannot put QOR-NARVE on the track")
    end
end

-- The track plays its input, so the plug-in processes audio on every cycle.
track:monitoring_control():set_value(ARDOUR.MonitorChoice.MonitorInput, PBD.GroupControlDisposition.NoGroup)
Session:request_roll(ARDOUR.TransportRequestSource.TRS_UI)
wait_until("the transport to roll", 10000, function() return Session:transport_rolling() end)
print("QOR ready")
io.stdout:flush() -- stdout is a file: without this the line waits in the buffer

while not exists(stop_file) do
    ARDOUR.LuaAPI.usleep(1000000)
end

Session:request_stop(false, false, ARDOUR.TransportRequestSource.TRS_UI)
close_session()
