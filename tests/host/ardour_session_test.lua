-- Runs inside Ardour's headless Lua interpreter (ardour7-lua, ardour8-lua) for ardour_session_test.sh.
--
--   ardour7-lua (or ardour8-lua) ardour_session_test.lua create <vst3|lv2> <session folder> <session name>
--   ardour7-lua (or ardour8-lua) ardour_session_test.lua reopen <vst3|lv2> <session folder> <session name>
--
-- "create" makes a session on the Dummy backend with an audio track "Vocal", puts
-- QOR-NARVE on it, chooses the factory preset "Trap Tight", sets Threshold to -10 dB and
-- Ratio to 2.0 and saves; then it renders three seconds of the track as the reference.
-- "reopen", in a new process, loads that session, reads Threshold and Ratio back, saves
-- the snapshot "reopened" and renders the same three seconds again.
--
-- The render records the output of "Vocal" on a second track, "Print". (Ardour 7.3's
-- session export, driven from Lua, now and then corrupts Ardour's heap, with or without
-- any plug-in in the session; recording has no such trouble.)
--
-- "reopen" also opens a session saved by an earlier release (tests/host/fixtures).
--
-- Both steps read the plug-in's own saved state back out of the session they saved: the
-- VST3 state is the chunk in the session file, the LV2 state the document in the
-- state.ttl that Ardour keeps beside it (release 1.0.0's LV2 kept the same document as
-- one encoded string). They report Ardour's own controls of every parameter too. Lines
-- starting with "QOR " carry the results for the calling script; any other failure
-- raises an error, which makes the interpreter exit non-zero.

local mode, format, session_dir, session_name = arg[1], arg[2], arg[3], arg[4]

local preset_name = "Trap Tight"
local preset_values = { threshold = -22.0, ratio = 6.0 }
local tweaked_values = { threshold = -10.0, ratio = 2.0 }
local state_parameters = {
    "mode", "style", "threshold", "ratio", "attack", "release", "knee", "makeup", "autorel", "gatethr",
    "gaterange", "gatehold", "schpf", "extsc", "mix", "output",
}
-- The parameters' titles, by ID: the VST3's parameter titles and the LV2's port names.
local titles = {
    mode = "Mode", style = "Style", threshold = "Threshold", ratio = "Ratio", attack = "Attack",
    release = "Release", knee = "Knee", makeup = "Makeup", autorel = "Auto Release",
    gatethr = "Gate Threshold", gaterange = "Gate Range", gatehold = "Gate Hold",
    schpf = "Sidechain HPF 120 Hz", extsc = "External Sidechain", mix = "Mix", output = "Output",
}
local sample_rate = 48000
local render_seconds = 3
local track_name = "Vocal"
local print_track_name = "Print"
-- The track's trim lifts the Dummy backend's -18 dBFS tone to -8 dBFS, well above both
-- thresholds, so that the two settings sound clearly different.
local trim_gain = 10.0 ^ (10.0 / 20.0)

local function report(key, value)
    print(string.format("QOR %s=%s", key, tostring(value)))
end

local function fail(message)
    error(message, 0)
end

if (mode ~= "create" and mode ~= "reopen") or (format ~= "vst3" and format ~= "lv2") or not session_name then
    fail("usage: ardour_session_test.lua create|reopen vst3|lv2 <session folder> <session name>")
end

-- Polls the condition every 10 ms, for at most timeout_ms.
local function wait_until(description, timeout_ms, condition)
    local deadline = ARDOUR.LuaAPI.monotonic_time() + timeout_ms * 1000
    while not condition() do
        if ARDOUR.LuaAPI.monotonic_time() > deadline then
            fail("timed out after " .. timeout_ms .. " ms waiting for " .. description)
        end
        ARDOUR.LuaAPI.usleep(10000)
    end
end

-- Lets the engine run a number of process cycles, so that everything queued for the
-- plug-in's audio thread, and whatever the plug-in reports back, has been delivered.
local function let_engine_run(cycles)
    if not ARDOUR.LuaAPI.wait_for_process_callback(cycles, 10000) then
        fail("the engine did not run " .. cycles .. " process cycles")
    end
end

local function read_file(path)
    local file = io.open(path, "rb")
    if not file then
        fail("cannot open " .. path)
    end
    local data = file:read("a")
    file:close()
    return data
end

------------------------------------------------------------------------------------------
-- Threshold and Ratio as Ardour sees them.
--
-- The VST3 reports normalised values (0..1) to the host: the plug-in maps Threshold
-- linearly over -60..0 dB and Ratio over 1..20 with a skew that puts 4.0 at the middle.
-- The LV2 has a control port for each parameter, whose value Ardour holds in the
-- parameter's own units.

local ratio_skew = math.log(0.5) / math.log((4.0 - 1.0) / (20.0 - 1.0))

local vst3_mapping = {
    threshold = {
        title = "Threshold",
        to_host = function(v) return (v + 60.0) / 60.0 end,
        from_host = function(n) return -60.0 + 60.0 * n end,
    },
    ratio = {
        title = "Ratio",
        to_host = function(v) return ((v - 1.0) / 19.0) ^ ratio_skew end,
        from_host = function(n)
            if n <= 0 then return 1.0 end
            return 1.0 + 19.0 * math.exp(math.log(n) / ratio_skew)
        end,
    },
}

local function identity(v) return v end

local PLUGIN_AUTOMATION = ARDOUR.AutomationType.PluginAutomation

-- Ardour's plug-in controls of the insert, by parameter ID: the ones whose names are
-- the parameters' titles.
local function plugin_controls(insert)
    local automatable = insert:to_automatable()
    local found = {}
    for param in automatable:all_automatable_params():iter() do
        local control = automatable:automation_control(param, false)
        if not control:isnil() and param:type() == PLUGIN_AUTOMATION then
            for id, title in pairs(titles) do
                if control:name() == title then
                    found[id] = control
                end
            end
        end
    end
    return found
end

-- Returns { threshold = { control, to_host, from_host }, ratio = ... } for the insert.
local function find_controls(insert)
    local controls = plugin_controls(insert)
    local found = {}
    for id, mapping in pairs(vst3_mapping) do
        if not controls[id] then
            fail("the plug-in has no control for '" .. id .. "'")
        end
        if format == "vst3" then
            found[id] = { control = controls[id], to_host = mapping.to_host, from_host = mapping.from_host }
        else
            found[id] = { control = controls[id], to_host = identity, from_host = identity }
        end
    end
    return found
end

-- Ardour's own controls for every parameter, as it holds them (normalised for the VST3,
-- in the parameter's units for the LV2), which are what its generic editor and
-- automation lanes show and its session keeps.
local function report_controls(prefix, insert)
    local controls = plugin_controls(insert)
    for _, id in ipairs(state_parameters) do
        report(prefix .. "_" .. id, controls[id] and string.format("%.6f", controls[id]:get_value()) or "?")
    end
end

local function read_value(entry)
    return entry.from_host(entry.control:get_value())
end

local function close_to(a, b)
    return math.abs(a - b) < 0.05
end

------------------------------------------------------------------------------------------
-- The plug-in's own saved state.

local function base64_decode(text)
    local alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/"
    local values = {}
    for i = 1, #alphabet do
        values[alphabet:byte(i)] = i - 1
    end
    local out, bits, count = {}, 0, 0
    for i = 1, #text do
        local v = values[text:byte(i)]
        if v then
            bits = ((bits << 6) | v) & 0xFFFFFF
            count = count + 6
            if count >= 8 then
                count = count - 8
                out[#out + 1] = string.char((bits >> count) & 0xFF)
            end
        end
    end
    return table.concat(out)
end

-- JUCE's MemoryBlock::toBase64Encoding: "<size>.<characters>", six bits a character
-- from its own alphabet, least significant bits first.
local function juce_base64_decode(text)
    local alphabet = ".ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+"
    local size, characters = text:match("^(%d+)%.(.*)$")
    if not size then
        fail("the LV2 state string is not in the expected form")
    end
    size = tonumber(size)
    local values = {}
    for i = 1, #alphabet do
        values[alphabet:byte(i)] = i - 1
    end
    local out, bits, count = {}, 0, 0
    for i = 1, #characters do
        local v = values[characters:byte(i)]
        if v then
            bits = bits | (v << count)
            count = count + 6
            while count >= 8 and #out < size do
                out[#out + 1] = string.char(bits & 0xFF)
                bits = bits >> 8
                count = count - 8
            end
        end
    end
    return table.concat(out)
end

-- The plug-in's state blob, as the plug-in wrote it, from a saved snapshot.
local function saved_plugin_state(snapshot)
    local session_file = read_file(ARDOUR.LuaAPI.build_filename(session_dir, snapshot .. ".ardour"))
    local start, _, processor_id = session_file:find('<Processor id="(%d+)" name="QOR%-NARVE"')
    if not start then
        fail("the snapshot " .. snapshot .. " holds no QOR-NARVE")
    end
    local processor = session_file:sub(start, (session_file:find("</Processor>", start, true)))

    if format == "vst3" then
        local chunk = processor:match("<chunk>([^<]*)</chunk>")
        if not chunk then
            fail("the snapshot " .. snapshot .. " holds no VST3 state chunk")
        end
        return base64_decode(chunk)
    end

    local state_dir = processor:match('<lv2 [^>]-state%-dir="([^"]+)"')
    if not state_dir then
        fail("the snapshot " .. snapshot .. " names no LV2 state folder")
    end
    local ttl = read_file(ARDOUR.LuaAPI.build_filename(session_dir, "plugins", processor_id, state_dir, "state.ttl"))
    -- The document, a string that Turtle writes in long quotes when it holds quotes.
    local document = ttl:match('qor%-narve#document>%s*"""(.-)"""')
    if not document then
        document = ttl:match('qor%-narve#document>%s*"(.-[^\\])"')
        document = document and document:gsub('\\(.)', '%1')
    end
    if document then
        return document
    end
    -- Release 1.0.0's framework client kept it encoded.
    local text = ttl:match('StateString>%s*"([^"]*)"')
    if not text then
        fail("the LV2 state of " .. snapshot .. " holds no document")
    end
    return juce_base64_decode(text)
end

local function report_saved_state(prefix, snapshot)
    local state = saved_plugin_state(snapshot)
    report(prefix .. "_preset", state:match('<QORNARVE [^>]-preset="([^"]*)"') or "?")
    for _, id in ipairs(state_parameters) do
        report(prefix .. "_" .. id, state:match('<PARAM id="' .. id .. '" value="([^"]*)"') or "?")
    end
end

------------------------------------------------------------------------------------------
-- The render.

-- Peak and RMS (full scale 1.0) of a 16-, 24- or 32-bit integer or a 32-bit float WAV
-- file; also the number of samples.
local function measure_wav(path)
    local data = read_file(path)
    if data:sub(1, 4) ~= "RIFF" or data:sub(9, 12) ~= "WAVE" then
        fail(path .. " is no WAV file")
    end

    local position = 13
    local format_tag, bits, samples_start, samples_size
    while position + 8 <= #data do
        local id, size = data:sub(position, position + 3), string.unpack("<I4", data, position + 4)
        local body = position + 8
        if id == "fmt " then
            format_tag = string.unpack("<I2", data, body)
            bits = string.unpack("<I2", data, body + 14)
            if format_tag == 0xFFFE then
                format_tag = string.unpack("<I2", data, body + 24)
            end
        elseif id == "data" then
            samples_start, samples_size = body, math.min(size, #data - body + 1)
        end
        position = body + size + (size % 2)
    end
    if not format_tag or not samples_start then
        fail(path .. " has no fmt or data chunk")
    end

    local pattern, scale
    if format_tag == 3 and bits == 32 then
        pattern, scale = "<f", 1.0
    elseif format_tag == 1 and bits == 16 then
        pattern, scale = "<i2", 32768.0
    elseif format_tag == 1 and bits == 24 then
        pattern, scale = "<i3", 8388608.0
    elseif format_tag == 1 and bits == 32 then
        pattern, scale = "<i4", 2147483648.0
    else
        fail(path .. " has an unexpected sample format (" .. format_tag .. ", " .. bits .. " bits)")
    end

    local step = bits // 8
    local count, peak, sum = 0, 0.0, 0.0
    for offset = samples_start, samples_start + samples_size - step, step do
        local v = string.unpack(pattern, data, offset) / scale
        count = count + 1
        sum = sum + v * v
        if math.abs(v) > peak then
            peak = math.abs(v)
        end
    end
    return peak, sum, count
end

local function decibels(v)
    if v <= 0 then
        return -999.0
    end
    return 20.0 * math.log(v, 10)
end

local function ports_connected(io)
    if io:n_ports():n_audio() < 1 then
        return false
    end
    for i = 0, io:n_ports():n_audio() - 1 do
        if not io:audio(i):connected() then
            return false
        end
    end
    return true
end

-- Ardour connects a new track's ports in a background thread.
local function wait_for_connections(track)
    wait_until("the connections of " .. track:name(), 10000, function()
        return ports_connected(track:input()) and ports_connected(track:output())
    end)
end

-- Adds the track that records the output of "Vocal"; only "Vocal" feeds it.
local function add_print_track(track)
    local tracks = Session:new_audio_track(2, 2, nil, 1, print_track_name, ARDOUR.PresentationInfo.max_order,
                                           ARDOUR.TrackMode.Normal, false)
    if tracks:size() ~= 1 then
        fail("cannot add the track " .. print_track_name)
    end
    local printer = tracks:front()
    wait_until("the outputs of " .. print_track_name, 10000, function() return ports_connected(printer:output()) end)
    for i = 0, 1 do
        local input = printer:input():audio(i)
        input:disconnect_all()
        if input:connect(track:output():audio(i):name()) ~= 0 then
            fail("cannot connect " .. print_track_name .. " to " .. track_name)
        end
    end
end

-- Records render_seconds of the output of "Vocal" on "Print" and measures the take.
local function render(track, label)
    local route = Session:route_by_name(print_track_name)
    if route:isnil() then
        fail("the session has no track '" .. print_track_name .. "'")
    end
    local printer = route:to_track()
    wait_for_connections(track)
    for i = 0, 1 do
        if not printer:input():audio(i):connected_to(track:output():audio(i):name()) then
            fail(print_track_name .. " does not record " .. track_name)
        end
    end

    local regions_before = printer:playlist():n_regions()
    local arm = printer:rec_enable_control()
    arm:set_value(1, PBD.GroupControlDisposition.NoGroup)
    wait_until("the record arm of " .. print_track_name, 5000, function() return arm:get_value() == 1 end)

    Session:maybe_enable_record(false)
    Session:request_roll(ARDOUR.TransportRequestSource.TRS_UI)
    wait_until("the recording to start", 10000, function() return Session:actively_recording() end)
    local start = Session:transport_sample()
    wait_until("the recording to run " .. render_seconds .. " s", (render_seconds + 10) * 1000, function()
        return Session:transport_sample() >= start + render_seconds * sample_rate
    end)
    Session:request_stop(false, false, ARDOUR.TransportRequestSource.TRS_UI)
    wait_until("the transport to stop", 10000, function() return Session:transport_stopped() end)
    wait_until("the take", 10000, function() return printer:playlist():n_regions() > regions_before end)
    arm:set_value(0, PBD.GroupControlDisposition.NoGroup)

    local take
    for region in printer:playlist():region_list():iter() do
        take = region:to_audioregion()
    end
    local peak, sum, count, channels = 0.0, 0.0, 0, take:n_channels()
    for c = 0, channels - 1 do
        local path = take:source(c):to_filesource():path()
        local p, s, n = measure_wav(path)
        peak, sum, count = math.max(peak, p), sum + s, count + n
    end
    if count == 0 then
        fail("the take of " .. label .. " holds no samples")
    end
    report(label .. "_render_seconds", string.format("%.2f", count / (channels * sample_rate)))
    report(label .. "_render_peak_db", string.format("%.1f", decibels(peak)))
    report(label .. "_render_rms_db", string.format("%.1f", decibels(math.sqrt(sum / count))))
end

------------------------------------------------------------------------------------------

local function plugin_type()
    if format == "vst3" then
        return ARDOUR.PluginType.VST3
    end
    return ARDOUR.PluginType.LV2
end

local function start_dummy_engine()
    -- This Dummy device feeds every capture port a steady sine tone at -18 dBFS, of a
    -- fixed frequency for each port (a third of an octave apart around 1 kHz).
    if not AudioEngine:set_backend("None (Dummy)", "", "") then
        fail("cannot select the Dummy audio backend")
    end
    if AudioEngine:set_device_name("Sine Wave 1K, 1/3 Oct") ~= 0 then
        fail("the Dummy backend has no 'Sine Wave 1K, 1/3 Oct' device")
    end
end

local function save(snapshot)
    if Session:save_state(snapshot, false, false, false, false, false) ~= 0 then
        fail("cannot save the session")
    end
end

local function create()
    start_dummy_engine()
    if not create_session(session_dir, session_name, sample_rate) then
        fail("cannot create the session in " .. session_dir)
    end

    local tracks = Session:new_audio_track(1, 2, nil, 1, track_name, ARDOUR.PresentationInfo.max_order,
                                           ARDOUR.TrackMode.Normal, true)
    if tracks:size() ~= 1 then
        fail("cannot add an audio track")
    end
    local track = tracks:front()

    local processor = ARDOUR.LuaAPI.new_plugin(Session, "QOR-NARVE", plugin_type(), "")
    if processor:isnil() then
        fail("Ardour does not find the " .. format .. " QOR-NARVE (check the plug-in search path)")
    end
    if track:add_processor_by_index(processor, 0, nil, true) ~= 0 then
        fail("cannot put QOR-NARVE on the track")
    end
    local insert = processor:to_insert()
    local plugin = insert:plugin(0)
    local controls = find_controls(insert)

    local preset = plugin:preset_by_label(preset_name)
    if not preset then
        fail("the plug-in offers no preset '" .. preset_name .. "'")
    end
    report("preset_uri", preset.uri)
    if not plugin:load_preset(preset) then
        fail("Ardour cannot load the preset '" .. preset_name .. "'")
    end
    let_engine_run(8)
    -- The VST3's program values come back from the plug-in as parameter changes, the
    -- LV2's preset sets Ardour's port controls: wait for them, so that the edits below
    -- are the last word.
    wait_until("the preset's values in Ardour", 5000, function()
        return close_to(read_value(controls.threshold), preset_values.threshold)
            and close_to(read_value(controls.ratio), preset_values.ratio)
    end)
    report("preset_threshold", string.format("%.1f", read_value(controls.threshold)))
    report("preset_ratio", string.format("%.1f", read_value(controls.ratio)))

    for id, value in pairs(tweaked_values) do
        local entry = controls[id]
        entry.control:set_value(entry.to_host(value), PBD.GroupControlDisposition.NoGroup)
    end

    -- The track plays its input (the Dummy tone) whether or not the transport rolls.
    -- Monitoring and trim are real-time controls: the process thread applies them.
    local monitoring = track:monitoring_control()
    monitoring:set_value(ARDOUR.MonitorChoice.MonitorInput, PBD.GroupControlDisposition.NoGroup)
    local trim = track:trim_control()
    trim:set_value(trim_gain, PBD.GroupControlDisposition.NoGroup)
    let_engine_run(8)
    wait_until("input monitoring and the trim", 5000, function()
        return monitoring:get_value() == ARDOUR.MonitorChoice.MonitorInput
            and math.abs(trim:get_value() - trim_gain) < 0.001
    end)
    report("set_threshold", string.format("%.1f", read_value(controls.threshold)))
    report("set_ratio", string.format("%.1f", read_value(controls.ratio)))
    report_controls("saved_control", insert)

    wait_for_connections(track)
    add_print_track(track)

    save("")
    report("saved", session_name)
    report_saved_state("saved_state", session_name)
    render(track, "saved")
    close_session()
end

local function reopen()
    start_dummy_engine()
    if not load_session(session_dir, session_name) then
        fail("cannot load the session " .. session_name .. " from " .. session_dir)
    end

    local route = Session:route_by_name(track_name)
    if route:isnil() then
        fail("the session has no track '" .. track_name .. "'")
    end
    local track = route:to_track()
    local processor = track:nth_plugin(0)
    if processor:isnil() then
        fail("the track holds no plug-in")
    end
    local insert = processor:to_insert()
    if insert:plugin(0):name() ~= "QOR-NARVE" or insert:type() ~= plugin_type() then
        fail("the track's first plug-in is not the " .. format .. " QOR-NARVE")
    end
    local controls = find_controls(insert)

    -- Whatever the plug-in and Ardour exchange right after loading has happened by now.
    let_engine_run(32)
    report("reopened_threshold", string.format("%.1f", read_value(controls.threshold)))
    report("reopened_ratio", string.format("%.1f", read_value(controls.ratio)))
    report_controls("reopened_control", insert)

    save("reopened")
    report_saved_state("reopened_state", "reopened")
    render(track, "reopened")
    close_session()
end

if mode == "create" then
    create()
else
    reopen()
end
