/*
 * Turns the JSON text of an emitter into a checked ParticleConfig, or into a log line and an empty
 * result. Loading reads the file and hands its text to parse, which runs the timing, motion and
 * look readers in turn over one shared JsonFields. A faulty field does not stop the readers; the
 * check after the last one decides whether the config is handed out. Some defaults come from
 * values read earlier, so the order of reads matters.
 */
#include "Effects/ParticleConfig.h"

#include "Base/JsonFields.h"
#include "Base/Log.h"
#include "Platform/FileUtils.h"

#include <cfloat>

namespace engine {

namespace {

// Stands for no limit on that side: from -ANY to ANY every finite float fits.
constexpr float ANY = FLT_MAX;

// Keeps the trailing slash so that a name can be appended directly: "fx/fire.json" gives "fx/",
// while "fire.json" gives an empty string.
std::string folderOf(const std::string& fileName) {
    std::size_t slash = fileName.rfind('/');
    return slash == std::string::npos ? std::string() : fileName.substr(0, slash + 1);
}

ParticleBlendMode readBlendMode(JsonFields& fields) {
    std::string blend = fields.text("blend", "normal");
    if (blend == "additive")
        return ParticleBlendMode::Additive;
    // An unknown word is reported but still yields Normal, so the remaining fields are read before
    // parse refuses the config.
    if (blend != "normal")
        fields.fail("blend", "expected \"normal\" or \"additive\"");
    return ParticleBlendMode::Normal;
}

ParticlePositionType readPositionType(JsonFields& fields) {
    std::string type = fields.text("positionType", "free");
    if (type == "relative")
        return ParticlePositionType::Relative;
    if (type != "free")
        fields.fail("positionType", "expected \"free\" or \"relative\"");
    return ParticlePositionType::Free;
}

void readTiming(JsonFields& fields, ParticleConfig& config) {
    config.duration = fields.requiredNumber("duration", ParticleConfig::ENDLESS, ANY);
    // The range above starts at -1 to let the endless mark through, so the values between, such as
    // -0.5, are refused here.
    if (config.duration < 0 && config.duration != ParticleConfig::ENDLESS)
        fields.fail("duration", "expected -1 (endless) or a number of seconds from 0");
    config.maxParticles = fields.integer("maxParticles", 0, 0, ParticleConfig::MAX_PARTICLES_LIMIT);
    // The integer read falls back to 0, so a missing key has to be caught separately.
    if (!fields.has("maxParticles"))
        fields.fail("maxParticles", "missing");
    config.life = fields.requiredNumber("life", 0, ANY);
    // The range above admits 0, but a life of 0 would leave the default rate below without a
    // meaning.
    if (config.life <= 0)
        fields.fail("life", "expected more than 0 seconds");
    config.lifeVariance = fields.number("lifeVariance", 0, 0, ANY);
    // By default the emitter keeps its pool full: one particle replaces each one that dies.
    float fullPoolRate = config.life > 0 ? config.maxParticles / config.life : 0;
    // For 50 particles that live 2 seconds the default is 25 a second. The division is guarded
    // because a refused life does not end this function.
    config.emissionRate = fields.number("emissionRate", fullPoolRate, 0, ANY);
}

void readMotion(JsonFields& fields, ParticleConfig& config) {
    config.angle = fields.number("angle", 90, -ANY, ANY);
    config.angleVariance = fields.number("angleVariance", 0, 0, ANY);
    config.speed = fields.number("speed", 0, -ANY, ANY);
    config.speedVariance = fields.number("speedVariance", 0, 0, ANY);
    config.gravity = fields.vec2("gravity", {});
    config.sourcePositionVariance = fields.vec2("sourcePositionVariance", {});
    // The vector is read without bounds, so its sign is checked here; each component is the reach
    // to either side of the emitter.
    if (config.sourcePositionVariance.x < 0 || config.sourcePositionVariance.y < 0)
        fields.fail("sourcePositionVariance", "expected no negative value");
    config.positionType = readPositionType(fields);
}

void readLook(JsonFields& fields, ParticleConfig& config, const std::string& fileName) {
    config.startSize = fields.number("startSize", 0, 0, ANY);
    config.startSizeVariance = fields.number("startSizeVariance", 0, 0, ANY);
    // The start value is the default, so it must be read first: startSize 20 without an endSize
    // aims for 20 at the end too. Spin and colour below follow the same pattern.
    config.endSize = fields.number("endSize", config.startSize, 0, ANY);
    config.endSizeVariance = fields.number("endSizeVariance", 0, 0, ANY);
    config.startSpin = fields.number("startSpin", 0, -ANY, ANY);
    config.startSpinVariance = fields.number("startSpinVariance", 0, 0, ANY);
    config.endSpin = fields.number("endSpin", config.startSpin, -ANY, ANY);
    config.endSpinVariance = fields.number("endSpinVariance", 0, 0, ANY);
    config.startColor = fields.color("startColor", Color4F());
    config.startColorVariance = fields.color("startColorVariance", Color4F(0, 0, 0, 0));
    config.endColor = fields.color("endColor", config.startColor);
    config.endColorVariance = fields.color("endColorVariance", Color4F(0, 0, 0, 0));
    config.blendMode = readBlendMode(fields);
    std::string picture = fields.text("picture", "");
    // An empty name stays empty instead of becoming a bare folder, because drawing takes it to
    // mean plain squares. Otherwise "spark.png" named in "fx/fire.json" becomes "fx/spark.png".
    config.picture = picture.empty() ? picture : folderOf(fileName) + picture;
}

} // namespace

std::optional<ParticleConfig> ParticleConfig::parse(const std::string& text, const std::string& fileName) {
    std::string error;
    rapidjson::Document document;
    if (!parseJsonObject(document, text, fileName, &error)) {
        log("ParticleSystem: %s", error.c_str());
        return std::nullopt;
    }
    JsonFields fields(document, fileName, "", &error);
    // A key that a reader starts to use has to be listed here as well.
    fields.allowOnly({"format",     "duration",           "maxParticles", "emissionRate",
                      "life",       "lifeVariance",       "angle",        "angleVariance",
                      "speed",      "speedVariance",      "gravity",      "sourcePositionVariance",
                      "startSize",  "startSizeVariance",  "endSize",      "endSizeVariance",
                      "startSpin",  "startSpinVariance",  "endSpin",      "endSpinVariance",
                      "startColor", "startColorVariance", "endColor",     "endColorVariance",
                      "blend",      "positionType",       "picture"});
    // A file without this key passes, since the default is the one accepted value.
    if (fields.text("format", "particle/1") != "particle/1")
        fields.fail("format", "expected \"particle/1\"");
    ParticleConfig config;
    readTiming(fields, config);
    readMotion(fields, config);
    readLook(fields, config, fileName);
    if (!fields.ok()) {
        log("ParticleSystem: %s", error.c_str());
        return std::nullopt;
    }
    return config;
}

std::optional<ParticleConfig> ParticleConfig::load(const std::string& fileName) {
    // Checked first so that a missing file gets its own message instead of a complaint about its
    // JSON.
    if (!FileUtils::getInstance().isFileExist(fileName)) {
        log("ParticleSystem: %s: file not found", fileName.c_str());
        return std::nullopt;
    }
    return parse(FileUtils::getInstance().getStringFromFile(fileName), fileName);
}

} // namespace engine
