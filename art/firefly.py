"""Effect/firefly_1.plist: warm-gold fireflies drifting over the whole title screen."""

import os
import sys

from atlas import write_particles
from paint import radial, save, surface

OUT = os.path.join(sys.argv[1] if len(sys.argv) > 1 else "Resources", "Effect")


def dot():
    """White core in a soft halo; the particle colours tint it gold."""
    s, c = surface(32, 32)
    c.set_source(radial(16, 16, 0, 16, [(0, (255, 255, 255, 255)), (0.18, (255, 255, 240, 240)),
                                        (0.4, (255, 250, 220, 110)), (0.7, (255, 240, 200, 30)),
                                        (1, (255, 240, 200, 0))]))
    c.paint()
    return s


def main():
    save(dot(), os.path.join(OUT, "firefly.png"))
    write_particles(os.path.join(OUT, "firefly_1.plist"), {
        "maxParticles": 40, "duration": -1.0, "emitterType": 0,
        "particleLifespan": 6.0, "particleLifespanVariance": 2.0,
        "angle": 90.0, "angleVariance": 180.0, "speed": 14.0, "speedVariance": 9.0,
        "sourcePositionVariancex": 270.0, "sourcePositionVariancey": 480.0,
        "gravityx": 0.0, "gravityy": 2.0,
        "radialAcceleration": 0.0, "radialAccelerationVariance": 0.0,
        "tangentialAcceleration": 0.0, "tangentialAccelerationVariance": 6.0,
        # each one is born a small bright spark and swells as it fades, so the birth hardly shows
        "startParticleSize": 10.0, "startParticleSizeVariance": 4.0,
        "finishParticleSize": 28.0, "finishParticleSizeVariance": 8.0,
        "startColorRed": 1.0, "startColorGreen": 0.84, "startColorBlue": 0.4, "startColorAlpha": 1.0,
        "startColorVarianceRed": 0.0, "startColorVarianceGreen": 0.1, "startColorVarianceBlue": 0.12,
        "startColorVarianceAlpha": 0.1,
        "finishColorRed": 1.0, "finishColorGreen": 0.62, "finishColorBlue": 0.16, "finishColorAlpha": 0.0,
        "finishColorVarianceRed": 0.0, "finishColorVarianceGreen": 0.08, "finishColorVarianceBlue": 0.05,
        "finishColorVarianceAlpha": 0.0,
        "rotationStart": 0.0, "rotationStartVariance": 0.0, "rotationEnd": 0.0, "rotationEndVariance": 0.0,
        "blendFuncSource": 770, "blendFuncDestination": 1,
        "textureFileName": "firefly.png",
    })


if __name__ == "__main__":
    main()
