-- A ball dropped on a static box: both nodes hear Enter, then Stay while it rests, then Exit
-- once a script lifts it away, all through Collision2DBehaviour's actions.
local ground = Engine.Node("ground")
local box = ground:AddComponent(Engine.BoxCollider2D)
box.size = Engine.Vector2(10, 1)
local groundLog = {}
local gb = ground:AddComponent(Collision2DBehaviour)
gb.onCollisionEnter2D = function(c) groundLog[#groundLog + 1] = "enter:" .. c.collider.node.name end
gb.onCollisionExit2D = function(c) groundLog[#groundLog + 1] = "exit:" .. c.collider.node.name end

local ball = Engine.Node("ball")
ball.transform.position = Engine.Vector3(0, 3, 0)
local rb = ball:AddComponent(Engine.Rigidbody2D)
local disc = ball:AddComponent(Engine.CircleCollider2D)
local log, stays, steps, hit = {}, 0, 0, nil
local b = ball:AddComponent(Collision2DBehaviour)
b.onCollisionEnter2D = function(c)
    log[#log + 1] = "enter"
    hit = c
end
b.onCollisionStay2D = function(c) stays = stays + 1 end
b.onCollisionExit2D = function(c) log[#log + 1] = "exit" end
b.fixedUpdate = function() steps = steps + 1 end
assert(b.onTriggerEnter2D == nil)

for _ = 1, 120 do
    frames(1)
    if hit then break end
end
assert(hit, "the ball never landed")
assert(hit.collider == box and hit.otherCollider == disc, "the record names the wrong colliders")
assert(hit.rigidbody == nil and hit.otherRigidbody == rb)
assert(hit.contactCount >= 1)
local p = hit:GetContact(0)
assert(math.abs(p.normal.y - 1) < 1e-3, "the normal points away from the ground")
assert(math.abs(p.point.y - 0.5) < 0.05, "contact at the ground's top: " .. p.point.y)
assert(hit.relativeVelocity.y > 1, "the ground rises toward the falling ball")
assert(#hit:GetContacts() == hit.contactCount)
assert(steps > 0, "fixedUpdate runs in each physics step")

frames(30)
assert(stays > 0, "no stay while resting")
assert(#log == 1, table.concat(log, ","))
local y = ball.transform.position.y
assert(math.abs(y - 1) < 0.05, "resting on the box at " .. y)

-- a node moved by a script teleports its body
ball.transform.position = Engine.Vector3(0, 6, 0)
frames(2)
assert(table.concat(log, ",") == "enter,exit", table.concat(log, ","))
assert(table.concat(groundLog, ",") == "enter:ball,exit:ball", table.concat(groundLog, ","))
assert(ball.transform.position.y > 5)

-- the record handed out earlier outlives the step; its handles go none with the colliders
Engine.Object.DestroyImmediate(ground)
assert(hit.collider == nil)
